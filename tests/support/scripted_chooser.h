#pragma once

#include "filedialog/filechooser.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace melodra::testing {

// A file dialog that shows nothing: it records every request and answers from a script, with a
// cancel once the script has run out. onChoose runs while the dialog would be open.
class ScriptedChooser : public FileChooser {
  public:
    void chooseNext(const std::string& path) { replies.push_back({true, path, 0}); }
    void cancelNext() { replies.push_back({false, "", 0}); }
    void failNext(std::int32_t errorCode) { replies.push_back({false, "", errorCode}); }

    ChooserReply choose(const ChooserRequest& request) override {
        if (onChoose) {
            onChoose();
        }
        requests.push_back(request);
        if (replies.empty()) {
            return {};
        }
        ChooserReply reply = replies.front();
        replies.pop_front();
        return reply;
    }

    std::vector<ChooserRequest> requests;
    std::deque<ChooserReply> replies;
    std::function<void()> onChoose;
};

} // namespace melodra::testing
