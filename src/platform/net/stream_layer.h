#pragma once
// A layer between a socket's byte stream and the socket calls, such as an
// encrypted session. While a descriptor has one, Send, SendUrgent and Recv
// go through it and Close lets it end its stream before the descriptor is
// closed; every other call sees the plain socket.

#include <cstddef>
#include <memory>
#include <sys/types.h>

namespace net {

class StreamLayer {
public:
    virtual ~StreamLayer() = default;
    // As net::Send and net::Recv: blocking from the caller's view, the
    // error code in LastError() on -1.
    virtual ssize_t Send(const void* data, size_t length) = 0;
    virtual ssize_t Recv(void* buffer, size_t length) = 0;
    // Ends the layer's stream before the socket is closed.
    virtual void Finish() = 0;
};

// Replaces whatever layer fd had.
void AttachLayer(int fd, std::shared_ptr<StreamLayer> layer);
// The layer of fd, or nullptr for a plain socket.
std::shared_ptr<StreamLayer> LayerOf(int fd);
// Removes fd's layer without finishing it.
void DetachLayer(int fd);

}  // namespace net
