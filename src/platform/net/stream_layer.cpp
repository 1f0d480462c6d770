#include "platform/net/stream_layer.h"

#include <mutex>
#include <unordered_map>

namespace net {

namespace {

std::mutex g_layers_lock;
std::unordered_map<int, std::shared_ptr<StreamLayer>> g_layers;

}  // namespace

void AttachLayer(int fd, std::shared_ptr<StreamLayer> layer)
{
    std::lock_guard lock(g_layers_lock);
    g_layers[fd] = std::move(layer);
}

std::shared_ptr<StreamLayer> LayerOf(int fd)
{
    std::lock_guard lock(g_layers_lock);
    if (g_layers.empty())
        return nullptr;
    auto it = g_layers.find(fd);
    return it == g_layers.end() ? nullptr : it->second;
}

void DetachLayer(int fd)
{
    std::lock_guard lock(g_layers_lock);
    g_layers.erase(fd);
}

}  // namespace net
