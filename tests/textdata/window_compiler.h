#pragma once

#include "melodra/compiler/compiler.h"
#include "melodra/scale/pitch.h"
#include "melodra/workspace/headless.h"
#include "workspace/document_fakes.h"

#include <functional>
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
    FakePointer pointer;
    workspace::SilentPlayControls playControls{pitch};
    std::function<void()> noPendingEvents = [] {};
    compiler::Compiler compiler{
        compiler::ScaleRefs{window.melam, pitch, instru, veenaTone}, *data,
        compiler::CompileServices{window.messages, window.editor, pointer, window.tempoBox,
                                  window.labels, window.controls, playControls, noPendingEvents}};

    // Compiles a text as a play does, with the dash a play appends.
    int compile(const std::string& text) {
        data->dataLen = 0;
        data->blks = 0;
        return compiler.CompileNotation(text + "-");
    }
};

} // namespace melodra::testing
