<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>AboutTexts</name>
    <message>
        <source>Vexa Zedudad Ivuve について</source>
        <translation>About Vexa Zedudad Ivuve</translation>
    </message>
    <message>
        <source>キャラクタ画像のパターン作成ツール</source>
        <translation>Pattern maker for character pictures</translation>
    </message>
    <message>
        <source>ﾚｼﾞｽﾄﾘ情報を終了時に削除する</source>
        <translation>Delete the settings at exit</translation>
    </message>
    <message>
        <source>このｱﾌﾟﾘｹｰｼｮﾝを削除する前にﾁｪｯｸして下さい</source>
        <translation>Tick this before removing the program</translation>
    </message>
    <message>
        <source>このアプリケーションのバージョンが変更されました。</source>
        <translation>The version of this program has changed.</translation>
    </message>
    <message>
        <source>以前のﾊﾞｰｼﾞｮﾝ ： Version</source>
        <translation>Before: Version</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>v</translation>
    </message>
    <message>
        <source>今のﾊﾞｰｼﾞｮﾝ ： Version</source>
        <translation>Now: Version</translation>
    </message>
    <message>
        <source>このﾀﾞｲｱﾛｸﾞﾎﾞｯｸｽを閉じます</source>
        <translation>Closes this dialog box</translation>
    </message>
</context>
<context>
    <name>AlignTexts</name>
    <message>
        <source>ﾀｰｹﾞｯﾄ：</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>下ﾚｲﾔ：</source>
        <translation>Lower layer:</translation>
    </message>
    <message>
        <source>-- なし --</source>
        <translation>-- none --</translation>
    </message>
    <message>
        <source>拡大：</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>ﾀﾞﾌﾞﾙｸﾘｯｸすると数値を直接指定できます</source>
        <translation>Double-click to type the value</translation>
    </message>
    <message>
        <source>Ｘ：</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Ｙ：</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>320x240位置合わせ</source>
        <translation>320x240 alignment</translation>
    </message>
    <message>
        <source>シフト&#x3000;Ｘ：</source>
        <translation>Shift  X:</translation>
    </message>
    <message>
        <source>保存確認</source>
        <translation>Confirm saving</translation>
    </message>
    <message>
        <source>使用セル：</source>
        <translation>Cells used:</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>この位置で切り出されるセル数 / ほかの画像が使っていない新規セル数</source>
        <translation>Cells cut at this place / new cells that no other picture uses</translation>
    </message>
    <message>
        <source>新規セルが最も少なくなるシフトでのセル数 / 新規セル数 (X, Y)</source>
        <translation>Cells / new cells at the shift with the fewest new cells (X, Y)</translation>
    </message>
    <message>
        <source>最少位置へ (A)</source>
        <translation>To the fewest (A)</translation>
    </message>
    <message>
        <source>新規セルが最も少なくなる位置へ移動します (A)</source>
        <translation>Moves to the place with the fewest new cells (A)</translation>
    </message>
    <message>
        <source>ｾﾙ/新規：</source>
        <translation>Cells/new:</translation>
    </message>
    <message>
        <source>最少：</source>
        <translation>Fewest:</translation>
    </message>
    <message>
        <source>計算中</source>
        <translation>Counting</translation>
    </message>
    <message>
        <source>オフセット設定</source>
        <translation>Offsets</translation>
    </message>
    <message>
        <source>オフセット&#x3000;Ｘ：</source>
        <translation>Offset  X:</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>オフセット直接入力</source>
        <translation>Enter the offset</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>画像ファイルが他のプログラムで変更されました。<byte value="xd"/>
保存していない移動を破棄して読み込み直しますか？</source>
        <translation>The picture file was changed by another program.<byte value="xd"/>
Drop the shift not yet saved and read it again?</translation>
    </message>
</context>
<context>
    <name>BudgetTexts</name>
    <message>
        <source>セル予算</source>
        <translation>Cell budget</translation>
    </message>
    <message>
        <source>セル予算(&amp;B)</source>
        <translation>Cell &amp;budget</translation>
    </message>
    <message>
        <source>画像ごとのセル数と似たセルを表示します</source>
        <translation>Shows the cells of each picture and similar cells</translation>
    </message>
    <message>
        <source>描画</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <source>共有</source>
        <translation>Shared</translation>
    </message>
    <message>
        <source>描画: 画像が使う異なるセルの数
新規: それより前の画像が使っていないセルの数
共有: ほかの画像も使うセルの数</source>
        <translation>Drawn: distinct cells the picture uses
New: cells no picture before it uses
Shared: cells other pictures use too</translation>
    </message>
    <message>
        <source>4 ドット以内の違いしかないセルのまとまり</source>
        <translation>Groups of cells that differ in 4 pixels or fewer</translation>
    </message>
    <message>
        <source>古い内容です（数え直しています）</source>
        <translation>Out of date (counting again)</translation>
    </message>
    <message>
        <source>%u / %u セル (%.1f %%)</source>
        <translation>%u / %u cells (%.1f %%)</translation>
    </message>
    <message>
        <source>%zu セル → 1 (-%u)  No %s</source>
        <translation>%zu cells -&gt; 1 (-%u)  No %s</translation>
    </message>
    <message numerus="yes">
        <source>%n セル (制限なし)</source>
        <translation>
            <numerusform>%n cell (no limit)</numerusform>
            <numerusform>%n cells (no limit)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>似たセル %n 組</source>
        <translation>
            <numerusform>%n group of similar cells</numerusform>
            <numerusform>%n groups of similar cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>、まとめると %n セル減ります</source>
        <translation>
            <numerusform>; merging saves %n cell</numerusform>
            <numerusform>; merging saves %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>リストを開くか画像を追加すると、画像ごとのセル数と似たセルをここに表示します</source>
        <translation>Open a list or add pictures: the cells of each picture and the similar cells show here</translation>
    </message>
    <message numerus="yes">
        <source>詰めて作成: %n セル</source>
        <translation>
            <numerusform>Built fitted: %n cell</numerusform>
            <numerusform>Built fitted: %n cells</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>詰めると %n セル</source>
        <translation>
            <numerusform>Fitted: %n cell</numerusform>
            <numerusform>Fitted: %n cells</numerusform>
        </translation>
    </message>
    <message>
        <source>画像ごとに必要なセルが最も少なくなる位置で切り出したときのセル数</source>
        <translation>The cells the build needs with every picture cut where the whole list needs the fewest</translation>
    </message>
    <message>
        <source>詰めて作成する</source>
        <translation>Build fitted</translation>
    </message>
</context>
<context>
    <name>DialogTexts</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>データの追加</source>
        <translation>Add an entry</translation>
    </message>
    <message>
        <source>データのプロパティ</source>
        <translation>Entry properties</translation>
    </message>
    <message>
        <source>画像一括追加</source>
        <translation>Add pictures</translation>
    </message>
    <message>
        <source>ナンバー(&amp;N)：</source>
        <translation>&amp;Number:</translation>
    </message>
    <message>
        <source>開始番号(&amp;S)：</source>
        <translation>&amp;Start number:</translation>
    </message>
    <message>
        <source>Ｘオフセット(&amp;X)：</source>
        <translation>&amp;X offset:</translation>
    </message>
    <message>
        <source>Ｙオフセット(&amp;Y)：</source>
        <translation>&amp;Y offset:</translation>
    </message>
    <message>
        <source>Ｙ軸(&amp;V)：</source>
        <translation>Y &amp;axis:</translation>
    </message>
    <message>
        <source>画像ﾌｧｲﾙ名(&amp;F)：</source>
        <translation>Picture &amp;file name:</translation>
    </message>
    <message>
        <source>参照(&amp;B)...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>画像ナンバー</source>
        <translation>Picture number</translation>
    </message>
    <message>
        <source>画像ナンバーを指定してください</source>
        <translation>Give the number of the picture</translation>
    </message>
    <message>
        <source>画像ﾌｧｲﾙ名</source>
        <translation>Picture file name</translation>
    </message>
    <message>
        <source>使用する画像ﾌｧｲﾙ名を指定してください</source>
        <translation>Give the name of the picture file to use</translation>
    </message>
    <message>
        <source>画像ﾌｧｲﾙの参照</source>
        <translation>Browse for the picture file</translation>
    </message>
    <message>
        <source>使用する画像ファイルを選択します</source>
        <translation>Chooses the picture file to use</translation>
    </message>
    <message>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>設定内容を適用し、このダイアログを閉じます</source>
        <translation>Applies the changes and closes this dialog</translation>
    </message>
    <message>
        <source>設定内容を破棄し、このダイアログを閉じます</source>
        <translation>Drops the changes and closes this dialog</translation>
    </message>
    <message>
        <source>画像ファイルの選択</source>
        <translation>Choose the picture file</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>言語 / Language(&amp;A)</source>
        <translation>言語 / L&amp;anguage</translation>
    </message>
    <message>
        <source>次回の起動から有効になります</source>
        <translation>Takes effect at the next start</translation>
    </message>
    <message>
        <source>プレビュー画面(&amp;V)</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>中央線を表示(&amp;L)</source>
        <translation>Show the centre &amp;line</translation>
    </message>
    <message>
        <source>拡大率(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>出力(&amp;W)</source>
        <translation>O&amp;utput</translation>
    </message>
    <message>
        <source>Qoroモード(&amp;X)</source>
        <translation>&amp;Qoro mode</translation>
    </message>
    <message>
        <source>X拡張モード(&amp;E)</source>
        <translation>&amp;X extended mode</translation>
    </message>
    <message>
        <source>XVexaモード(&amp;P)</source>
        <translation>XVexa m&amp;ode</translation>
    </message>
    <message>
        <source>その他(&amp;E)</source>
        <translation>O&amp;ther</translation>
    </message>
    <message>
        <source>解像度(&amp;R)</source>
        <translation>&amp;Resolution</translation>
    </message>
    <message>
        <source>ﾉｰﾏﾙ(x1)</source>
        <translation>Normal (x1)</translation>
    </message>
    <message>
        <source>ﾊｲﾚｿﾞ(x2)</source>
        <translation>High (x2)</translation>
    </message>
    <message>
        <source>ﾊｲﾚｿﾞ(x3)</source>
        <translation>High (x3)</translation>
    </message>
    <message>
        <source>背景色(&amp;B)</source>
        <translation>&amp;Background colour</translation>
    </message>
    <message>
        <source>背景色２を有効にする(&amp;E)</source>
        <translation>Us&amp;e background colour 2</translation>
    </message>
    <message>
        <source>減色する(&amp;C)</source>
        <translation>Reduce the &amp;colours</translation>
    </message>
    <message>
        <source>汎用ﾊﾟﾚｯﾄ近似色(&amp;H)</source>
        <translation>&amp;Nearest colours of the general palette</translation>
    </message>
    <message>
        <source>256色以下限定(&amp;G)</source>
        <translation>256 colours at &amp;most</translation>
    </message>
    <message>
        <source>24→16Bit ＆ 256色以下限定(&amp;D)</source>
        <translation>24-&gt;16 b&amp;it &amp;&amp; 256 colours at most</translation>
    </message>
    <message>
        <source>同一ﾊﾟﾚｯﾄ限定(&amp;P)</source>
        <translation>Same &amp;palette only</translation>
    </message>
    <message>
        <source>減色機能は作業効率を高めるためのものです</source>
        <translation>The reduction is meant to speed up your work</translation>
    </message>
    <message>
        <source>リリース時には他の減色ツールを使用してください</source>
        <translation>For a release, use another reduction tool</translation>
    </message>
    <message>
        <source>一口メモ：</source>
        <translation>Tip:</translation>
    </message>
    <message>
        <source>256色以下限定モードがお勧めです。</source>
        <translation>&quot;256 colours at most&quot; is recommended.</translation>
    </message>
    <message>
        <source>減色処理に成功した場合、元画像と全く</source>
        <translation>When the reduction succeeds, the sheet keeps exactly</translation>
    </message>
    <message>
        <source>同じ色になるので改めて別ツールで減色</source>
        <translation>the same colours, so they need no reduction</translation>
    </message>
    <message>
        <source>する必要がありません。</source>
        <translation>once more with another tool.</translation>
    </message>
    <message>
        <source>画像ファイル (*.bmp *.png);;ビットマップ (*.bmp);;PNG (*.png)</source>
        <translation>Pictures (*.bmp *.png);;Bitmaps (*.bmp);;PNG (*.png)</translation>
    </message>
    <message>
        <source>PNGの透明色(&amp;K)</source>
        <translation>PNG &amp;key colour</translation>
    </message>
    <message>
        <source>先頭の画像がPNGで左上のピクセルが透明のとき、この色を透明色として作成します</source>
        <translation>When the first picture is a PNG whose top-left pixel is transparent, the build takes this colour as the key colour</translation>
    </message>
    <message>
        <source>選択(&amp;S)...</source>
        <translation>&amp;Choose...</translation>
    </message>
    <message>
        <source>PNGの透明色</source>
        <translation>PNG key colour</translation>
    </message>
    <message>
        <source>100%(&amp;1)</source>
        <translation>&amp;100%</translation>
    </message>
    <message>
        <source>200%(&amp;2)</source>
        <translation>&amp;200%</translation>
    </message>
    <message>
        <source>400%(&amp;4)</source>
        <translation>&amp;400%</translation>
    </message>
    <message>
        <source>セルが最少になる位置で切り出す(&amp;F)</source>
        <translation>&amp;Fit the sheet: cut each picture where it needs the fewest cells</translation>
    </message>
    <message>
        <source>画像ごとに必要なセルが最も少なくなる位置で切り出します。ゲームで表示される絵は変わりません。</source>
        <translation>Cuts every picture at the place where the whole list needs the fewest cells. The pictures the game shows stay exactly as they are.</translation>
    </message>
</context>
<context>
    <name>HelpTexts</name>
    <message>
        <source>Vexa Zedudad Ivuve ヘルプ</source>
        <translation>Vexa Zedudad Ivuve Help</translation>
    </message>
    <message>
        <source>検索する語を入力してください</source>
        <translation>Type the words to search for</translation>
    </message>
    <message>
        <source>次を検索(&amp;F)</source>
        <translation>&amp;Find next</translation>
    </message>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>トピックの検索:</source>
        <translation>Search topics:</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>MainTexts</name>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>リストファイルを新規作成します</source>
        <translation>Starts a new list file</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>リストファイルを開きます</source>
        <translation>Opens a list file</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>リストファイルを上書き保存します</source>
        <translation>Saves the list file</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>リストファイルに名前をつけて保存します</source>
        <translation>Saves the list file under a name</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>このアプリケーションを終了します</source>
        <translation>Ends this program</translation>
    </message>
    <message>
        <source>環境設定(&amp;E)...</source>
        <translation>S&amp;ettings...</translation>
    </message>
    <message>
        <source>環境設定を行います</source>
        <translation>Changes the settings</translation>
    </message>
    <message>
        <source>&quot;PATTERN.PAT&quot;と&quot;CHARA.BMP&quot;を作成(&amp;C)</source>
        <translation>&amp;Build &quot;PATTERN.PAT&quot; and &quot;CHARA.BMP&quot;</translation>
    </message>
    <message>
        <source>編集中のファイルと同じフォルダに&quot;PATTERN.PAT&quot;と&quot;CHARA.BMP&quot;を作成します(上書きされます)</source>
        <translation>Writes &quot;PATTERN.PAT&quot; and &quot;CHARA.BMP&quot; into the folder of the list being edited (replacing them)</translation>
    </message>
    <message>
        <source>追加(&amp;A)...</source>
        <translation>&amp;Add...</translation>
    </message>
    <message>
        <source>リストに画像を追加</source>
        <translation>Add a picture to the list</translation>
    </message>
    <message>
        <source>リストに画像を追加します</source>
        <translation>Adds a picture to the list</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>リストから画像を削除</source>
        <translation>Delete the picture from the list</translation>
    </message>
    <message>
        <source>リストから画像を削除します</source>
        <translation>Deletes the picture from the list</translation>
    </message>
    <message>
        <source>プロパティ(&amp;P)...</source>
        <translation>&amp;Properties...</translation>
    </message>
    <message>
        <source>選択中画像のプロパティ</source>
        <translation>Properties of the selected picture</translation>
    </message>
    <message>
        <source>選択中画像の設定を行います</source>
        <translation>Sets up the selected picture</translation>
    </message>
    <message>
        <source>位置合わせ(&amp;M)...</source>
        <translation>A&amp;lign...</translation>
    </message>
    <message>
        <source>位置合わせ</source>
        <translation>Align</translation>
    </message>
    <message>
        <source>画像の位置合わせを行います</source>
        <translation>Aligns the picture</translation>
    </message>
    <message>
        <source>オフセット設定(&amp;O)...</source>
        <translation>&amp;Offsets...</translation>
    </message>
    <message>
        <source>画像のオフセット設定を行います</source>
        <translation>Sets the offsets of the picture</translation>
    </message>
    <message>
        <source>中央線(&amp;C)</source>
        <translation>&amp;Centre line</translation>
    </message>
    <message>
        <source>背景色2を有効(&amp;G)</source>
        <translation>Back&amp;ground colour 2</translation>
    </message>
    <message>
        <source>目次</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>ヘルプの目次を表示します</source>
        <translation>Shows the contents of the help</translation>
    </message>
    <message>
        <source>トピックの検索(&amp;S)...</source>
        <translation>&amp;Search topics...</translation>
    </message>
    <message>
        <source>トピックの検索</source>
        <translation>Search topics</translation>
    </message>
    <message>
        <source>ヘルプのトピックを検索します</source>
        <translation>Searches the help for a topic</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>このアプリケーションのバージョン情報を表示します</source>
        <translation>Shows the version of this program</translation>
    </message>
    <message>
        <source>アニメーション確認(&amp;A)...</source>
        <translation>&amp;Animation...</translation>
    </message>
    <message>
        <source>項目を順に再生します</source>
        <translation>Plays the entries in turn</translation>
    </message>
    <message>
        <source>セルシート(&amp;S)...</source>
        <translation>Cell &amp;sheet...</translation>
    </message>
    <message>
        <source>作成したセルシートと、各セルを使う項目を表示します</source>
        <translation>Shows the built cell sheet and the entries that use each cell</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>直前の変更を取り消します</source>
        <translation>Takes back the last change</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>取り消した変更をやり直します</source>
        <translation>Makes the undone change again</translation>
    </message>
    <message>
        <source>元に戻す: %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>やり直し: %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>データ(&amp;D)</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>データ</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Y軸</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>%d/%d枚</source>
        <translation>%d/%d</translation>
    </message>
    <message>
        <source>画像を追加するには、リストファイルを新規作成するか開いてください</source>
        <translation>To add pictures, start a new list file or open one</translation>
    </message>
    <message>
        <source>Qt の日本語訳 (qtbase_ja.qm) が %1 にありません。標準のダイアログは英語で表示されます (Debian ではパッケージ qt6-translations-l10n に入っています)。</source>
        <translation>Qt&apos;s Japanese translation (qtbase_ja.qm) is not in %1. The standard dialogs show in English (on Debian it comes with the package qt6-translations-l10n).</translation>
    </message>
    <message>
        <source>(更新)</source>
        <translation>(modified)</translation>
    </message>
    <message>
        <source>新規作成ファイル名の指定</source>
        <translation>Name of the new file</translation>
    </message>
    <message>
        <source>開くファイルを選択してください</source>
        <translation>Choose the file to open</translation>
    </message>
    <message>
        <source>保存ファイル名の指定</source>
        <translation>Name of the file to save</translation>
    </message>
    <message>
        <source>画像ﾘｽﾄﾌｧｲﾙ(*.lst)</source>
        <translation>Picture list files (*.lst)</translation>
    </message>
    <message>
        <source>選択中の No %d の画像<byte value="xd"/>
&quot;%s&quot;<byte value="xd"/>
をリストから削除しますか？</source>
        <translation>Delete the selected picture No %d<byte value="xd"/>
&quot;%s&quot;<byte value="xd"/>
from the list?</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Vexa Zedudad Ivuve: 画像リストからパターンファイルとセルシートを作成します。</source>
        <translation>Vexa Zedudad Ivuve: makes the pattern file and the cell sheet of a picture list.</translation>
    </message>
    <message>
        <source>この説明を表示して終了します。</source>
        <translation>Print this help and exit.</translation>
    </message>
    <message>
        <source>バージョンを表示して終了します。</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>画面の言語 (ja: 日本語、en: 英語)。この起動に限り設定に優先します。</source>
        <translation>The language of the windows (ja: Japanese, en: English); for this run, over the setting.</translation>
    </message>
    <message>
        <source>起動時に開くリストファイル。</source>
        <translation>The list file to open at start.</translation>
    </message>
    <message>
        <source>--lang の値 &quot;%1&quot; は使えません (ja か en)。</source>
        <translation>invalid value &quot;%1&quot; for --lang (expected ja or en)</translation>
    </message>
    <message>
        <source>開けるリストファイルは 1 つです (余分な引数 &quot;%1&quot;)。</source>
        <translation>only one list file can be opened (extra argument &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>ビットマップの位相合わせ(&amp;F)...</source>
        <translation>&amp;Fit the bitmaps...</translation>
    </message>
    <message>
        <source>セルが最も少なくなる位置へ各ビットマップの絵を移動し、オフセットで補います(ビットマップが書き換えられます)</source>
        <translation>Moves each bitmap&apos;s picture to the place that needs the fewest cells and makes up for it with the offsets (the bitmaps are rewritten)</translation>
    </message>
    <message>
        <source>各ビットマップの絵をセルが最も少なくなる位置へファイルの中で移動し、同じだけオフセットを変更します。<byte value="xd"/>
ビットマップのファイルが書き換えられます(元に戻すことができます)。よろしいですか？</source>
        <translation>Each bitmap&apos;s picture is moved inside its file to the place that needs the fewest cells, and its offsets change by as much.<byte value="xd"/>
The bitmap files are rewritten (this can be undone). Go on?</translation>
    </message>
    <message>
        <source>移動するビットマップはありません。</source>
        <translation>No bitmap needs moving.</translation>
    </message>
    <message>
        <source>%zu 個の番号のビットマップを移動しました。</source>
        <translation>The bitmaps of %zu entries were moved.</translation>
    </message>
    <message>
        <source>No %d はそのままです: %s</source>
        <translation>No %d stays as it is: %s</translation>
    </message>
</context>
<context>
    <name>ProgressTexts</name>
    <message>
        <source>Qoro Zedudad Ivuve ファイル作成中</source>
        <translation>Qoro Zedudad Ivuve building</translation>
    </message>
    <message>
        <source>処理中</source>
        <translation>Working</translation>
    </message>
</context>
<context>
    <name>ViewTexts</name>
    <message>
        <source>表示元:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>倍率:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>作成したファイル</source>
        <translation>The built files</translation>
    </message>
    <message>
        <source>作成したファイルがありません: </source>
        <translation>No built files: </translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>アニメーション確認</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>リストの画像</source>
        <translation>The list&apos;s pictures</translation>
    </message>
    <message>
        <source>選択した項目（例: 10-17）</source>
        <translation>The selected entries (e.g. 10-17)</translation>
    </message>
    <message>
        <source>再生する番号の範囲。空のときは選択した項目（1つ以下ならすべて）</source>
        <translation>The numbers to play. When empty, the selected entries (all when one or none is selected)</translation>
    </message>
    <message>
        <source>◀ 前</source>
        <translation>&lt; Previous</translation>
    </message>
    <message>
        <source>次 ▶</source>
        <translation>Next &gt;</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>範囲:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>速さ:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Space: 再生/停止&#x3000;←→: コマ送り</source>
        <translation>Space: play/stop  Left/Right: step</translation>
    </message>
    <message>
        <source>No %05d&#x3000;(%d / %d)</source>
        <translation>No %05d  (%d / %d)</translation>
    </message>
    <message>
        <source>作成したファイルはリストまたは画像より古くなっています。作成し直すと最新の画像が表示されます</source>
        <translation>The built files are older than the list or its pictures. Build again to see the latest pictures</translation>
    </message>
    <message>
        <source>範囲は「10-17」のように番号で指定してください</source>
        <translation>Give the range as numbers, such as &quot;10-17&quot;</translation>
    </message>
    <message>
        <source>再生する項目がありません</source>
        <translation>No entries to play</translation>
    </message>
    <message>
        <source>セルシート</source>
        <translation>Cell sheet</translation>
    </message>
    <message>
        <source>現在の設定で作成（保存しない）</source>
        <translation>Built with the current settings (not saved)</translation>
    </message>
    <message>
        <source>セルをクリックすると、使っている項目が表示されます</source>
        <translation>Click a cell to see the entries that use it</translation>
    </message>
    <message>
        <source>項目:</source>
        <translation>Entry:</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>No %1 のセル: %2 個</source>
        <translation>Cells of No %1: %2</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
    <message numerus="yes">
        <source>セル %1: %n か所で使用</source>
        <translation>
            <numerusform>Cell %1: used in %n place</numerusform>
            <numerusform>Cell %1: used in %n places</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>セル %1 を使う項目: %n か所</source>
        <translation>
            <numerusform>Entries using cell %1: %n place</numerusform>
            <numerusform>Entries using cell %1: %n places</numerusform>
        </translation>
    </message>
</context>
</TS>
