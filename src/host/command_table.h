// The host commands the page can call by name, each with one JSON argument object. The table
// checks the arguments before a command runs: a missing argument, or one of the wrong type,
// is refused with the bridge's own French text and the command does not run; extra members
// are ignored. The six sharing commands exist only when a sharing runtime is given.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/command_reply.h"
#include "host/sharing_runtime.h"

namespace vontar::host {

enum class ArgumentKind { text, boolean, port };

struct ArgumentSpec {
  std::string name;
  ArgumentKind kind;
};

class CommandTable {
 public:
  // REQUIRES: `sharing`, when not null, outlives the table.
  explicit CommandTable(SharingRuntime* sharing);

  // Runs `name` with `arguments` (an object; null counts as an empty object).
  CommandReply invoke(std::string_view name, const nlohmann::json& arguments) const;
  bool has(std::string_view name) const { return commands_.count(std::string(name)) != 0; }
  std::vector<std::string> names() const;

 private:
  using Handler = std::function<CommandReply(const nlohmann::json&)>;
  struct Command {
    std::vector<ArgumentSpec> arguments;
    Handler handler;
  };
  void add(std::string name, std::vector<ArgumentSpec> arguments, Handler handler);
  std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace vontar::host
