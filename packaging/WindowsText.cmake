# Texts for Windows: CRLF line ends and a UTF-8 byte order mark, so that Notepad of any age
# shows them as they are.
function(windows_text source target)
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    string(ASCII 239 187 191 bom)
    file(WRITE ${target} "${bom}${text}")
endfunction()
