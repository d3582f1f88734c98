-- wrk script: accepted mutations. Each request upserts one of 50 guest records under a fresh
-- op_uuid (no base version, so none is refused as a conflict). The bearer token comes from the
-- environment variable VONTAR_TOKEN. Prints how many answers were not 200.
local threads = {}

function setup(thread)
  thread:set("tid", tostring(#threads + 1))
  table.insert(threads, thread)
end

function init(args)
  token = os.getenv("VONTAR_TOKEN")
  prefix = tid .. "-" .. tostring(os.time())
  counter = 0
  refused = 0
end

function request()
  counter = counter + 1
  local body = string.format(
    '{"op_uuid":"%s-%d","type":"upsert","table":"invites","record":{"id":"charge-%d","nom":"Charge","confirmation":"Confirmé"}}',
    prefix, counter, counter % 50)
  return wrk.format("POST", "/api/wifi/mutate",
    { ["Authorization"] = "Bearer " .. token, ["Content-Type"] = "application/json" }, body)
end

function response(status, headers, body)
  if status ~= 200 then refused = refused + 1 end
end

function done(summary, latency, requests)
  local total = 0
  for _, thread in ipairs(threads) do total = total + thread:get("refused") end
  io.write(string.format("answers other than 200: %d\n", total))
end
