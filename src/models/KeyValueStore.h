#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

// The settings key as sections of text values (the registry key on Windows, an ini file
// elsewhere). Every value is stored as text.
class TKeyValueStore {
  public:
    virtual ~TKeyValueStore() = default;
    virtual std::optional<std::string> Read(const std::string& section,
                                            const std::string& name) const = 0;
    virtual void Write(const std::string& section, const std::string& name,
                       const std::string& value) = 0;
    // Removes the whole key with every section.
    virtual void DeleteAll() = 0;
};

// A store in memory, for tests and for runs without persistent settings.
class TMemoryStore : public TKeyValueStore {
  public:
    std::optional<std::string> Read(const std::string& section,
                                    const std::string& name) const override;
    void Write(const std::string& section, const std::string& name,
               const std::string& value) override;
    void DeleteAll() override { values_.clear(); }
    bool Empty() const { return values_.empty(); }

  private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

// Integer and boolean values as the ini-style access reads them: text that is no number gives
// the default; a boolean is an integer, true when not 0, written "1" or "0".
int32_t ReadInteger(const TKeyValueStore& store, const std::string& section,
                    const std::string& name, int32_t defaultValue);
bool ReadBool(const TKeyValueStore& store, const std::string& section, const std::string& name,
              bool defaultValue);
std::string ReadString(const TKeyValueStore& store, const std::string& section,
                       const std::string& name, const std::string& defaultValue);
void WriteInteger(TKeyValueStore& store, const std::string& section, const std::string& name,
                  int32_t value);
void WriteBool(TKeyValueStore& store, const std::string& section, const std::string& name,
               bool value);
