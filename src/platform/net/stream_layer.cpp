#include "platform/net/stream_layer.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace net {

namespace {

std::mutex g_layers_lock;
std::unordered_map<int, std::shared_ptr<StreamLayer>> g_layers;
// How many descriptors have a layer: plain sessions, the usual case, never
// take the lock on their transfer path.
std::atomic<size_t> g_layer_count{0};

}  // namespace

void AttachLayer(int fd, std::shared_ptr<StreamLayer> layer) {
    std::lock_guard lock(g_layers_lock);
    g_layers[fd] = std::move(layer);
    g_layer_count = g_layers.size();
}

std::shared_ptr<StreamLayer> LayerOf(int fd) {
    if (g_layer_count == 0) return nullptr;
    std::lock_guard lock(g_layers_lock);
    auto it = g_layers.find(fd);
    return it == g_layers.end() ? nullptr : it->second;
}

void DetachLayer(int fd) {
    std::lock_guard lock(g_layers_lock);
    g_layers.erase(fd);
    g_layer_count = g_layers.size();
}

}  // namespace net
