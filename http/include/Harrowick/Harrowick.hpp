#pragma once
// Everything of libharrowick-0.1.

#include "Forward.hpp"
#include "Log.hpp"

#include "Core/AsyncInput.hpp"
#include "Core/AsyncOutput.hpp"
#include "Core/BufferAsyncOutput.hpp"
#include "Core/GioTasks.hpp"
#include "Core/HttpContext.hpp"
#include "Core/HttpDataResult.hpp"
#include "Core/HttpEmptyResult.hpp"
#include "Core/HttpRequest.hpp"
#include "Core/HttpResult.hpp"
#include "Core/HttpResultFlag.hpp"
#include "Core/HttpStreamResult.hpp"
#include "Core/HttpStringResult.hpp"
#include "Core/IOError.hpp"
#include "Core/Method.hpp"
#include "Core/Pipeline.hpp"
#include "Core/PipelineComponent.hpp"
#include "Core/PipelineContext.hpp"
#include "Core/PipelineError.hpp"
#include "Core/Spawn.hpp"
#include "Core/StatusCode.hpp"
#include "Core/Task.hpp"
#include "Core/TextCatalogue.hpp"
#include "Core/WebApplication.hpp"

#include "Components/EndpointRouter.hpp"

#include "Endpoints/Endpoint.hpp"
#include "Endpoints/EndpointRoute.hpp"
#include "Endpoints/RouteContext.hpp"
#include "Endpoints/RouterError.hpp"

#include "Data/FileUpload.hpp"
#include "Data/FormData.hpp"
#include "Data/FormDataParser.hpp"

#include "Server/Server.hpp"
#include "Server/ServerInput.hpp"
#include "Server/ServerOutput.hpp"

// Markup documents, nodes and templates.
#include "Markup/MarkupDocument.hpp"
#include "Markup/MarkupError.hpp"
#include "Markup/MarkupNode.hpp"
#include "Markup/MarkupNodeList.hpp"
#include "Markup/MarkupTemplate.hpp"
