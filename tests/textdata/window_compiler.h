#pragma once

#include "melodra/compiler/compiler.h"
#include "melodra/scale/pitch.h"
#include "melodra/workspace/headless.h"
#include "workspace/document_fakes.h"

#include <memory>
#include <string>

namespace melodra::testing {

// A window's document and compiler with fakes for everything shown: flute at 1 kattai,
// natural scale.
struct WindowCompiler {
    workspace::testing::FakeWindow window;
    scale::PitchState pitch = [] {
        scale::PitchState p;
        scale::LoadNaturalScale(p);
        scale::SetSruthiRatio(p, 0, 3);
        return p;
    }();
    int instru = 3;
    int veenaTone = 0;
    std::unique_ptr<compiler::PlayData> data = std::make_unique<compiler::PlayData>();
    compiler::Compiler compiler{compiler::ScaleRefs{window.melam, pitch, instru, veenaTone}, *data};

    // Compiles a text as a play does, with the dash a play appends; its message and tempo go
    // to the window's fakes.
    int compile(const std::string& text) {
        data->dataLen = 0;
        data->blks = 0;
        compiler::CompileResult result = compiler.CompileNotation(
            text + "-", compiler::CompileInput{window.tempoBox.text(), 0, nullptr});
        if (result.message) {
            window.messages.show(result.message->text, result.message->title);
        }
        if (result.changes.tempoText) {
            window.tempoBox.setText(*result.changes.tempoText);
        }
        return result.status;
    }
};

} // namespace melodra::testing
