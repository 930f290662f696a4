#pragma once

namespace melodra::workspace {

// What part of the workspace's state a change touched; the views redraw what shows it.
enum class Change {
    Scale,       // melam variants, sruthi, its fine adjustment, natural or tempered scale
    Instrument,  // the instrument or the veena's tone band
    Thaalam,     // thaalam type and settings, the tempo the beats follow
    DroneVolume, // the drone's volume
    Echo,        // the echo settings
    Document,    // a notation loaded or a new one begun, with the settings its header carries
    Play,        // a play started, paused, resumed or ended (the player holds which)
};

// Told of every change the workspace announces, after the state holds the new values.
class WorkspaceObserver {
  public:
    virtual void workspaceChanged(Change change) = 0;

  protected:
    WorkspaceObserver() = default;
    WorkspaceObserver(const WorkspaceObserver&) = default;
    WorkspaceObserver& operator=(const WorkspaceObserver&) = default;
    ~WorkspaceObserver() = default;
};

} // namespace melodra::workspace
