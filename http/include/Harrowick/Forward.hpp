#pragma once
// Declarations of the classes of libharrowick-0.1, so that headers can name one another's
// classes before they are complete.

namespace Harrowick {

template <class T> class Task;

enum class Method;
enum class StatusCode;
enum class HttpResultFlag : unsigned;

class HttpRequest;
class HttpContext;
class HttpResult;
class HttpEmptyResult;
class HttpDataResult;
class HttpStringResult;
class HttpStreamResult;

class AsyncInput;
class AsyncOutput;
class BufferAsyncOutput;

class FileUpload;
class FormData;
class FormDataParser;

class PipelineComponent;
class PipelineContext;
class Pipeline;
class WebApplication;

class Endpoint;
class EndpointRoute;
class RouteContext;
class EndpointRouter;
class FastResource;
class FilesystemResource;
enum class MatchType;

class Server;
class ServerInput;
class ServerOutput;

class Compressor;
class CompressingAsyncOutput;
class StreamingCompressedResult;
class GzipCompressor;
class BrotliCompressor;
class ZstdCompressor;

} // namespace Harrowick
