// libcurl behind the engine's HTTP transport interface.
#include "engine/platform/CurlHttpTransport.h"

#include "engine/core/Log.h"
#include "engine/platform/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <list>
#include <string>
#include <vector>

namespace engine::platform {

namespace {

// State of one request from Send until Poll finishes it. curl keeps raw pointers to this object
// and its error buffer, so its address must not change before the easy handle is cleaned up; a
// std::list keeps elements in place while others come and go.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string requestBody; // curl reads it in place: must live as long as the transfer
    HttpResponse response;
    HttpCallback done;
    std::size_t maxBodyBytes = 0;
    // Lets Poll tell an exceeded limit from other write errors.
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

using Finished = FinishedHttpRequest;

std::string Trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The cast matters: isspace is undefined for negative char values, which bytes above 127 can
    // be.
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool HasHeader(const HttpRequest& request, std::string_view name)
{
    return std::any_of(request.headers.begin(), request.headers.end(), [&](const auto& header) {
        // Sizes are compared first because this form of std::equal reads `name` without knowing
        // its end. Case is ignored, as HTTP header names require.
        return header.first.size() == name.size()
            && std::equal(header.first.begin(), header.first.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    });
}

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The limit itself is still allowed: with a maximum of 100 and 90 bytes stored, a chunk of 10
    // is kept and one of 11 stops the transfer.
    if (transfer->response.body.size() + bytes > transfer->maxBodyBytes) {
        transfer->bodyTooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
        // A new status line (after a 100 Continue, say): only the last block counts.
        transfer->response.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so "Host: a:80" gives "Host" and "a:80". Repeated names stay
        // separate entries in order of arrival.
        transfer->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    // The full count goes back even for lines that were not stored; any other number makes curl
    // abort the transfer.
    return bytes;
}

// Sets every option of the easy handle and builds its header list. The request body must already
// sit in the transfer, since curl is given a pointer to it there.
void Configure(const CurlLibrary& curl, Transfer& transfer, const HttpRequest& request)
{
    CURL* easy = transfer.easy;
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 3xx answer therefore reaches the caller as an ordinary response.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which does not mix with threads.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // At least 1 ms, because curl reads 0 as no limit of this kind: 0.0004 s would be cut to 0 and
    // becomes 1.
    const long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    // Poll gets from a finished easy handle back to its Transfer through this pointer.
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);

    switch (request.method) {
    case HttpMethod::Get:
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Head:
        curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Delete:
        curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        break;
    case HttpMethod::Post:
    case HttpMethod::Put:
        // CUSTOMREQUEST replaces only the method word; the POSTFIELDS options below are what make
        // curl send a body.
        if (request.method == HttpMethod::Put)
            curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        else
            curl.easy_setopt(easy, CURLOPT_POST, 1L);
        // With the size given, curl does not look for a terminating zero, so bodies may contain
        // zero bytes.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.requestBody.c_str());
        break;
    }

    // slist_append copies the text, so the temporary string may go at once.
    for (const auto& [name, value] : request.headers)
        transfer.headerList = curl.slist_append(transfer.headerList, (name + ": " + value).c_str());
    // No answer from a cache on the way, and no 100-continue round trip for bigger bodies.
    if (!HasHeader(request, "Cache-Control"))
        transfer.headerList = curl.slist_append(transfer.headerList, "Cache-Control: no-cache");
    // A name with nothing after the colon tells curl to leave out a header it would add itself.
    transfer.headerList = curl.slist_append(transfer.headerList, "Expect:");
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

} // namespace

struct CurlHttpTransport::Impl {
    const CurlLibrary* curl = nullptr; // null: libcurl could not be loaded
    CURLM* multi = nullptr;
    std::list<Transfer> transfers;
    std::vector<Finished> failedAtStart; // delivered at the next Poll, never inside Send

    // Frees the curl side of a transfer that was added to the multi handle; the caller still
    // removes the list entry. The easy handle leaves the multi handle before its cleanup, and the
    // header list is freed last because the easy handle refers to it.
    void Release(Transfer& transfer)
    {
        curl->multi_remove_handle(multi, transfer.easy);
        curl->easy_cleanup(transfer.easy);
        curl->slist_free_all(transfer.headerList);
    }
};

CurlHttpTransport::CurlHttpTransport()
    : _impl(std::make_unique<Impl>())
{
    _impl->curl = CurlLibrary::Get();
    if (_impl->curl)
        _impl->multi = _impl->curl->multi_init();
}

CurlHttpTransport::~CurlHttpTransport()
{
    // Without a multi handle Send never keeps a transfer, so there is nothing to release.
    if (!_impl->multi)
        return;
    // Unfinished transfers are dropped without their callbacks: their owners
    // may be gone by now.
    for (auto& transfer : _impl->transfers)
        _impl->Release(transfer);
    _impl->curl->multi_cleanup(_impl->multi);
}

void CurlHttpTransport::Send(HttpRequest request, HttpCallback done)
{
    if (!_impl->multi) {
        HttpResult result;
        result.error = "HTTP is not available (libcurl could not be loaded)";
        _impl->failedAtStart.push_back({std::move(done), std::move(result)});
        return;
    }
    const CurlLibrary& curl = *_impl->curl;
    // Placed in the list before it is configured, so that the addresses given to curl are the
    // final ones.
    auto& transfer = _impl->transfers.emplace_back();
    transfer.requestBody = std::move(request.body);
    transfer.done = std::move(done);
    transfer.maxBodyBytes = request.maxBodyBytes;
    transfer.easy = curl.easy_init();
    if (transfer.easy) {
        Configure(curl, transfer, request);
        // Adding only queues the transfer; the network work is done by multi_perform in Poll.
        if (curl.multi_add_handle(_impl->multi, transfer.easy) == CURLM_OK)
            return;
    }
    HttpResult result;
    result.error = "could not start the transfer";
    // The callback is moved out before pop_back destroys the transfer.
    _impl->failedAtStart.push_back({std::move(transfer.done), std::move(result)});
    // Release does not fit here, as the handle never joined the multi handle. The header list may
    // still be null, which slist_free_all accepts.
    if (transfer.easy)
        curl.easy_cleanup(transfer.easy);
    curl.slist_free_all(transfer.headerList);
    _impl->transfers.pop_back();
}

void CurlHttpTransport::Poll()
{
    // Takes the queued failures over, so a callback that calls Send adds to a fresh list rather
    // than the one being delivered.
    std::vector<Finished> finished = std::move(_impl->failedAtStart);
    _impl->failedAtStart.clear();

    // Also covers the case without libcurl: the list is then empty and the null pointer is not
    // touched.
    if (!_impl->transfers.empty()) {
        const CurlLibrary& curl = *_impl->curl;
        int running = 0;
        curl.multi_perform(_impl->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(_impl->multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            // curl types this value as char*, hence the cast of the pointer's address.
            curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            HttpResult result;
            // Copied now because the message is no longer valid once Release removes the handle.
            const CURLcode code = message->data.result;
            // CURLE_OK means the exchange completed, not that the server agreed: a 404 also
            // arrives here, as a response with its status.
            if (code == CURLE_OK) {
                long status = 0;
                curl.easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
                transfer->response.status = status;
                result.response = std::move(transfer->response);
            } else if (transfer->bodyTooLarge) {
                result.error = "response body larger than " + std::to_string(transfer->maxBodyBytes) + " bytes";
            } else {
                // The buffer holds the more specific text but may be empty; then the general text
                // for the code is used.
                result.error = transfer->errorBuffer[0] != '\0' ? std::string(transfer->errorBuffer)
                                                                : std::string(curl.easy_strerror(code));
            }
            finished.push_back({std::move(transfer->done), std::move(result)});
            _impl->Release(*transfer);
            // Found by address, and only after Release has finished with the entry.
            _impl->transfers.remove_if([transfer](const Transfer& t) { return &t == transfer; });
        }
    }

    // Callbacks run after the bookkeeping, so they may send new requests.
    RunFinishedCallbacks(finished);
}

std::size_t CurlHttpTransport::InFlight() const
{
    // Queued failures count too, so a caller that polls until this is zero also gets their
    // callbacks.
    return _impl->transfers.size() + _impl->failedAtStart.size();
}

} // namespace engine::platform
