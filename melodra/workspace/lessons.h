#pragma once

#include "melodra/common/editor.h"
#include "melodra/common/messages.h"
#include "notationfile.h"

#include <string>
#include <vector>

namespace melodra::workspace {

// The lesson library below the program folder.
inline constexpr const char* kLessonFolder = "LesnMdr/";
inline constexpr int kLessonSets = 5;
inline constexpr int kLessonRows = 10;

struct LessonRow {
    std::string name;
    std::string melam; // the melam or the raga
    std::string thaalam;
    std::string file;
    std::string tip; // shown over the lesson name; empty for none
};

struct LessonSet {
    std::string caption;
    std::vector<LessonRow> rows; // row r of the panel is entry r - 1; rows beyond are hidden
};

// Sets 0..4: the varisais, the alankaarams, the geethams without and with gamakam, the varnams.
const std::vector<LessonSet>& lessonSets();

// The go-to labels below the rows: index 0..4 goes to that set, kCloseGoTo closes the panel.
inline constexpr int kCloseGoTo = 6;
struct GoToLabel {
    int index;
    std::string caption;
};
const std::vector<GoToLabel>& goToLabels();

// What loading a lesson asks of the window beyond the messages, editor and document.
class LessonCommands {
  public:
    virtual ~LessonCommands() = default;
    // The document commands Save and Save As; true when the document was saved.
    virtual bool save() = 0;
    virtual bool saveAs() = 0;
    // openfile for a lesson: true when the file was loaded.
    virtual bool openLesson(const std::string& path) = 0;
    virtual void enablePlayButton() = 0;
    // The program folder becomes the current folder.
    virtual void enterProgramFolder() = 0;
};

enum class LessonClick {
    Cancelled, // the save question was cancelled: the panel closes, nothing else happens
    Done,      // the lesson was loaded, or its load or the save before it failed
};

// A click on the name of row `row` (1..10) of set `set`: offers to save a changed document,
// loads the lesson from appFolder + "LesnMdr/" and enables Play. The panel closes either way.
LessonClick clickLesson(int set, int row, const std::string& appFolder, Messages& messages,
                        const Editor& editor, const DocumentState& document,
                        LessonCommands& commands);

} // namespace melodra::workspace
