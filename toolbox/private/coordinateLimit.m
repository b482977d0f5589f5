function limit = coordinateLimit()
% limit = coordinateLimit(): how far from 0 a world's lengths and
% coordinates may lie: within 10^6 a double still places a vertex to 10^-10.
  limit = 1e6;
end
