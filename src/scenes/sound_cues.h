#pragma once

// The tunes and effects a scene asks for, by the indices of the application's tables
// (app/sound_ids.h). The application plays them; the scene never touches the sound system.
class SoundCues {
public:
    virtual ~SoundCues() = default;
    virtual void PlayBgm(int index, bool loop) = 0;
    virtual void StopBgm() = 0;
    virtual void PlaySe(int index) = 0;
};
