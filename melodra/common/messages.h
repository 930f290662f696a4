#pragma once

#include <optional>
#include <string>

namespace melodra {

// The title of the program's own message boxes.
inline constexpr const char* kMelodraTitle = "MELODRA";

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Modal messages as the core sees them. A message without a title carries the application's
// own title. Texts are Latin-1 bytes.
class Messages {
  public:
    virtual ~Messages() = default;
    virtual void show(const std::string& text, const std::optional<std::string>& title) = 0;
    virtual Answer ask(const std::string& text, Buttons buttons,
                       const std::optional<std::string>& title) = 0;
    void show(const std::string& text) { show(text, std::nullopt); }
};

} // namespace melodra
