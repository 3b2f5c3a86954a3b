#pragma once

#include "catalogue/catalogue_texts.h"
#include "catalogue/xlsx_reader.h"
#include "catalogue/xlsx_xml.h"
#include "support/errors.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

// The workbook's zip container. Each part is inflated here through zlib rather
// than by libzip, so the inflated size and the inflate ratio are capped as the
// bytes come out, whatever sizes the zip declares.
namespace wexa::xlsx {

// Raw deflate (or stored bytes passed through), fed chunk by chunk.
class Inflater {
public:
    explicit Inflater(bool deflated) : _deflated(deflated) {
        if (_deflated && inflateInit2(&_stream, -MAX_WBITS) != Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Inflater() {
        if (_deflated) {
            inflateEnd(&_stream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Passes what the input inflates to to the sink; true once the stream
    // has ended (for stored bytes: once the input is empty).
    template <class Sink>
    bool feed(const char* input, std::size_t length, std::string& buffer, Sink&& sink) {
        if (!_deflated) {
            if (length > 0) {
                sink(input, length);
            }
            return length == 0;
        }
        _stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input));
        _stream.avail_in = static_cast<uInt>(length);
        for (;;) {
            _stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            _stream.avail_out = static_cast<uInt>(buffer.size());
            const int status = inflate(&_stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                notAWorkbook();
            }
            const std::size_t produced = buffer.size() - _stream.avail_out;
            if (produced > 0) {
                sink(buffer.data(), produced);
            }
            if (status == Z_STREAM_END) {
                return true;
            }
            if (_stream.avail_out != 0 || status == Z_BUF_ERROR) {
                return false;  // needs more input
            }
        }
    }

private:
    bool _deflated;
    z_stream _stream{};
};

// The large buffers of a read: the stored bytes read from the zip, what they
// inflate to, and the chunks handed from the inflating thread to the reading
// one. Each thread that reads workbooks keeps its own for its next read, so a
// read neither asks the allocator for them again nor touches fresh pages
// (about 1.3 MB, of which only what a part needed is ever touched).
struct ReadBuffers {
    static constexpr std::size_t kSlots = 4;
    std::string input;
    std::string output;
    std::array<std::string, kSlots> chunks;

    static ReadBuffers& ofThisThread() {
        thread_local ReadBuffers buffers;
        return buffers;
    }
};

class Package {
public:
    Package(const QByteArray& bytes, const XlsxLimits& limits)
        : _limits(limits), _buffers(ReadBuffers::ofThisThread()) {
        // The entry count is read from the end record before libzip builds
        // its directory, so a package of countless tiny entries costs nothing.
        if (declaredEntries(bytes) >
            static_cast<quint64>(std::max<qint64>(_limits.maxEntries, 0))) {
            tooLarge();
        }
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(
            bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
        if (source == nullptr) {
            zip_error_fini(&error);
            notAWorkbook();
        }
        _zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        zip_error_fini(&error);
        if (_zip == nullptr) {
            zip_source_free(source);
            notAWorkbook();
        }
        if (zip_get_num_entries(_zip, 0) > _limits.maxEntries) {
            tooLarge();
        }
    }
    ~Package() {
        if (_zip != nullptr) {
            zip_discard(_zip);
        }
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    bool has(const std::string& name) const { return locate(name) >= 0; }

    // The part's bytes, inflated under the part, total and ratio caps. The
    // stored bytes are inflated here rather than by libzip so that the ratio
    // of what came out to what went in is known at every step. A large part is
    // inflated on a thread of its own while the caller reads what came out
    // before: the sink sees the same bytes in the same order, and a refusal
    // reaches it after the bytes that came before it, as when done in turn.
    template <class Sink>
    void stream(const std::string& name, Sink&& sink) {
        Entry entry;
        open(name, entry);
        if (entry.storedBytes < kPipelineBytes) {
            inflateEntry(entry, sink);
            return;
        }
        ChunkPipe pipe(_buffers.chunks);
        std::thread producer;
        try {
            producer = std::thread([this, &entry, &pipe] {
                try {
                    inflateEntry(entry, [&pipe](const char* bytes, std::size_t length) {
                        pipe.push(bytes, length);
                    });
                    pipe.close(nullptr);
                } catch (const ChunkPipe::Cancelled&) {
                    pipe.close(nullptr);
                } catch (...) {
                    pipe.close(std::current_exception());
                }
            });
        } catch (const std::system_error&) {
            inflateEntry(entry, sink);  // no thread to be had: inflate in turn
            return;
        }
        try {
            pipe.drain(sink);
        } catch (...) {
            pipe.cancel();
            producer.join();
            throw;
        }
        producer.join();
    }

    // The whole part, for the small parts (relationships, workbook).
    std::string read(const std::string& name) {
        std::string data;
        stream(name,
               [&data](const char* bytes, std::size_t length) { data.append(bytes, length); });
        return data;
    }

private:
    // An opened part: its libzip handle (closed with the entry) and what its
    // directory entry declares.
    struct Entry {
        zip_file_t* file = nullptr;
        zip_stat_t stat{};
        bool deflated = false;
        quint64 storedBytes = 0;
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry() {
            if (file != nullptr) {
                zip_fclose(file);
            }
        }
    };

    // Chunks handed from the inflating thread to the reading one through a
    // few fixed buffers, so neither waits long and nothing is allocated per
    // chunk.
    class ChunkPipe {
    public:
        struct Cancelled {};

        explicit ChunkPipe(std::array<std::string, ReadBuffers::kSlots>& buffers)
            : _slots(buffers) {}

        void push(const char* bytes, std::size_t length) {
            std::unique_lock lock(_mutex);
            _changed.wait(lock, [this] { return _cancelled || _written - _read < kSlots; });
            if (_cancelled) {
                throw Cancelled{};
            }
            std::string& slot = _slots[_written % kSlots];
            lock.unlock();
            slot.assign(bytes, length);  // the slot is the producer's until counted
            lock.lock();
            ++_written;
            _changed.notify_all();
        }
        void close(std::exception_ptr error) {
            const std::lock_guard lock(_mutex);
            _error = std::move(error);
            _closed = true;
            _changed.notify_all();
        }
        void cancel() {
            const std::lock_guard lock(_mutex);
            _cancelled = true;
            _changed.notify_all();
        }
        template <class Sink>
        void drain(Sink& sink) {
            for (;;) {
                std::unique_lock lock(_mutex);
                _changed.wait(lock, [this] { return _closed || _read < _written; });
                if (_read == _written) {
                    if (_error) {
                        std::rethrow_exception(_error);
                    }
                    return;
                }
                const std::string& slot = _slots[_read % kSlots];
                lock.unlock();
                sink(slot.data(), slot.size());
                lock.lock();
                ++_read;
                _changed.notify_all();
            }
        }

    private:
        static constexpr std::size_t kSlots = ReadBuffers::kSlots;
        std::mutex _mutex;
        std::condition_variable _changed;
        std::array<std::string, kSlots>& _slots;
        std::size_t _written = 0;
        std::size_t _read = 0;
        bool _closed = false;
        bool _cancelled = false;
        std::exception_ptr _error;
    };

    void open(const std::string& name, Entry& entry) {
        const zip_int64_t index = locate(name);
        if (index < 0) {
            notAWorkbook();
        }
        zip_stat_init(&entry.stat);
        if (zip_stat_index(_zip, static_cast<zip_uint64_t>(index), 0, &entry.stat) != 0) {
            notAWorkbook();
        }
        const zip_stat_t& stat = entry.stat;
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
            stat.encryption_method != ZIP_EM_NONE) {
            throw UserError(catalogue_text::kEncryptedWorkbook);
        }
        entry.deflated =
            (stat.valid & ZIP_STAT_COMP_METHOD) != 0 && stat.comp_method == ZIP_CM_DEFLATE;
        if (!entry.deflated && stat.comp_method != ZIP_CM_STORE) {
            notAWorkbook();
        }
        entry.storedBytes = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
        entry.file = zip_fopen_index(_zip, static_cast<zip_uint64_t>(index), ZIP_FL_COMPRESSED);
        if (entry.file == nullptr) {
            notAWorkbook();
        }
    }

    template <class Sink>
    void inflateEntry(Entry& entry, Sink&& sink) {
        const zip_stat_t& stat = entry.stat;
        Inflater inflater(entry.deflated);
        qint64 inflated = 0;
        uLong crc = crc32_z(0, nullptr, 0);
        // One part is inflated at a time, on this thread or on the one
        // started for it, so the part's buffers are the read's own.
        std::string& input = _buffers.input;
        std::string& output = _buffers.output;
        input.resize(kInputBytes);
        output.resize(kOutputBytes);
        qint64 consumed = 0;
        bool finished = false;
        while (!finished) {
            const zip_int64_t count = zip_fread(entry.file, input.data(), input.size());
            if (count < 0) {
                notAWorkbook();
            }
            consumed += count;
            finished =
                inflater.feed(input.data(), static_cast<std::size_t>(count), output,
                              [&](const char* bytes, std::size_t length) {
                                  inflated += static_cast<qint64>(length);
                                  checkCaps(inflated, length, consumed);
                                  // A part that inflates past the size its entry declares
                                  // is refused at once, before its bytes are read further.
                                  if ((stat.valid & ZIP_STAT_SIZE) != 0 &&
                                      static_cast<quint64>(inflated) > stat.size) {
                                      notAWorkbook();
                                  }
                                  crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes), length);
                                  sink(bytes, length);
                              });
            if (count == 0 && !finished) {
                notAWorkbook();  // the stored bytes ended inside the stream
            }
        }
        // A part that inflates to another size or checksum than its entry
        // declares is not a sound package, whichever way the declaration lies.
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size != static_cast<quint64>(inflated)) {
            notAWorkbook();
        }
#ifndef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
        // (A fuzzing build skips the checksum so mutated parts reach the parser.)
        if ((stat.valid & ZIP_STAT_CRC) != 0 && stat.crc != crc) {
            notAWorkbook();
        }
#endif
    }

    zip_int64_t locate(const std::string& name) const {
        // Part names of a package compare without regard to case.
        return zip_name_locate(_zip, name.c_str(), ZIP_FL_NOCASE);
    }

    static quint64 littleEndian(const char* data, int size) {
        quint64 value = 0;
        for (int i = size - 1; i >= 0; --i) {
            value = value << 8 | static_cast<uchar>(data[i]);
        }
        return value;
    }

    // The number of entries the end of central directory record (or its zip64
    // form) declares; 0 when there is no such record, which libzip then refuses.
    static quint64 declaredEntries(const QByteArray& bytes) {
        const qsizetype size = bytes.size();
        const char* data = bytes.constData();
        for (qsizetype at = size - 22; at >= 0 && at >= size - 22 - 0xffff; --at) {
            if (littleEndian(data + at, 4) != 0x06054b50) {
                continue;
            }
            const quint64 count = littleEndian(data + at + 10, 2);
            if (count != 0xffff || at < 20 || littleEndian(data + at - 20, 4) != 0x07064b50) {
                return count;
            }
            const quint64 record = littleEndian(data + at - 12, 8);
            if (record > static_cast<quint64>(size) - 56 || size < 56) {
                return 0;
            }
            return littleEndian(data + record + 32, 8);
        }
        return 0;
    }

    void checkCaps(qint64 inflated, std::size_t length, qint64 consumed) {
        _total += static_cast<qint64>(length);
        if (inflated > _limits.maxPartBytes || _total > _limits.maxTotalBytes ||
            (inflated > kRatioFreeBytes &&
             inflated / std::max<qint64>(consumed, 1) > _limits.maxInflateRatio)) {
            tooLarge();
        }
    }

    static constexpr qint64 kRatioFreeBytes = 1024 * 1024;
    // Parts stored in fewer bytes are inflated in turn: a thread costs more
    // than it saves on them.
    static constexpr quint64 kPipelineBytes = 256 * 1024;
    static constexpr std::size_t kInputBytes = 64 * 1024;
    static constexpr std::size_t kOutputBytes = 256 * 1024;
    const XlsxLimits& _limits;
    ReadBuffers& _buffers;
    zip_t* _zip = nullptr;
    qint64 _total = 0;
};

}  // namespace wexa::xlsx
