function bytes = appendChecked(file, text, bytes)
% bytes = appendChecked(file, text, bytes): text appended to a file of that
% many bytes and handed to the system at once, or zelganRunSession:write.
  % the size on disk tells whether it arrived (Octave's fclose says so even
  % when not)
  fid = fopen(file, 'a');
  if fid < 0
    error('zelganRunSession:write', 'cannot open %s to write to it', file);
  end
  written = fwrite(fid, text);
  problem = ferror(fid);
  closed = fclose(fid);
  listing = dir(file);
  bytes = bytes + numel(text);
  if written ~= numel(text) || ~isempty(problem) || closed ~= 0 || numel(listing) ~= 1 || listing.bytes ~= bytes
    error('zelganRunSession:write', 'writing %s failed (is its disk full?): %s', file, problem);
  end
end
