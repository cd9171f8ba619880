/*
 * Reads the scrolling ground's speed and top height, with 0 when there is no ground, and plays
 * one-shot effects.
 */
#include "gameplay/LevelStage.h"

#include "engine/audio/AudioPlayer.h"
#include "gameplay/world/PlatformLayer.h"

float LevelStage::groundSpeed() const { return ground ? ground->getVX() : 0.0f; }

float LevelStage::groundTop() const { return ground ? ground->getYBase() : 0.0f; }

void playLevelEffect(const char* file) { ve::AudioPlayer::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f); }
