#pragma once

#include "melodra/compiler/compiler.h"
#include "support/fake_editor.h"
#include "support/fake_messages.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace melodra::compiler::testing {

class FakeVariantControls : public scale::VariantControls {
  public:
    int selectedVariant(int swara) const override { return shown[swara]; }
    void showVariants(const std::array<int, 7>& swVar) override { shown = swVar; }
    std::array<int, 7> shown{0, 2, 2, 1, 0, 2, 2}; // melam 29
};

class FakeMelamLabels : public scale::MelamLabels {
  public:
    void setMelamNumber(const std::string& text) override { number = text; }
    void setMelamName(const std::string& text) override { name = text; }
    void setStatus(const std::string& text) override { status = text; }
    std::string number = "29", name, status;
};

// One main window's worth of compiler state: flute at 1 kattai, natural scale, melam 29, tempo 32.
class CompilerTest : public ::testing::Test {
  protected:
    CompilerTest() {
        scale::LoadNaturalScale(pitch);
        scale::SetSruthiRatio(pitch, 0, instru);
    }

    // The tempo box's text and the events hook, as the window hands them over.
    CompileInput input(int selectionBase = 0) {
        return CompileInput{tempoBox.value, selectionBase, [this] {
                                if (pendingEvents) {
                                    pendingEvents();
                                }
                            }};
    }

    // What a window shows of a result, kept by the fakes.
    int show(const CompileResult& result) {
        const InlineChanges& changes = result.changes;
        if (changes.tempoText) {
            tempoBox.value = *changes.tempoText;
        }
        if (changes.tempoVisible) {
            tempoBox.visible = *changes.tempoVisible;
        }
        if (changes.melamNumberCleared) {
            labels.number.clear();
        }
        if (result.failing) {
            editor.select(result.failing->start, result.failing->length);
        }
        if (result.message) {
            messages.show(result.message->text, result.message->title);
        }
        return result.status;
    }

    // The play data as the caller closes it after a good compile.
    int compile(const std::string& text, int selectionBase = 0) {
        data->dataLen = 0;
        data->blks = 0;
        int status = show(compiler.CompileNotation(text, input(selectionBase)));
        if (status == kCompileDone) {
            data->tdata[data->dataLen] = kBlockEnd;
            data->tdata[data->dataLen + 1] = kDataEnd;
            data->tdata[data->dataLen + 2] = kDataEnd;
        }
        return status;
    }

    std::vector<int> values(int from, int count) const {
        return {data->tdata.begin() + from, data->tdata.begin() + from + count};
    }

    int pitchOf(int variant, int entry) const { return scale::notePitch(pitch, variant, entry); }

    scale::MelamState melam;
    scale::PitchState pitch;
    int instru = 3;
    int veenaTone = 0;
    std::unique_ptr<PlayData> data = std::make_unique<PlayData>();
    melodra::testing::FakeMessages messages;
    melodra::testing::FakeEditor editor;
    melodra::testing::FakeTempoBox tempoBox{"32"};
    FakeMelamLabels labels;
    FakeVariantControls controls;
    std::function<void()> pendingEvents;
    Compiler compiler{ScaleRefs{melam, pitch, instru, veenaTone}, *data};
};

} // namespace melodra::compiler::testing
