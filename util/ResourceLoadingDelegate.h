#pragma once

/// Progress of the texture preloader, on the main thread.
class ResourceLoadingDelegate {
public:
    virtual ~ResourceLoadingDelegate() = default;
    /// Percent of the files loaded so far (0 to 100).
    virtual void onImageLoaded(float percent) = 0;
    virtual void onImageFinishLoading() = 0;
};
