function zelganLogClose(log)
%ZELGANLOGCLOSE End a frame log: write what is left and close its files.
%
%   zelganLogClose(log)
%
%   log   the struct from zelganLogOpen or any zelganLogFrame since: the
%         files are found by their names, so a copy taken at the start (by
%         an onCleanup, say) closes them too.  Calling it again does nothing.
%
%   After this the frame table log.file and the event table log.eventFile
%   are complete; zelganLogSummary and zelganLogPlot read them.  Put the
%   call in an onCleanup in the experiment's function, so that an error in
%   the loop still closes the log.
%
%   Example:
%     log = zelganLogOpen('frames.csv', 1);
%     ...
%     zelganLogClose(log);
%
%   See also zelganLogOpen, zelganLogFrame, zelganLogSummary.
  % zelganLogFrame opens the files again every flushSeconds, so the file
  % ids in an early copy of the struct may be stale
  for fid = reshape(fopen('all'), 1, [])
    if any(strcmp(fopen(fid), {log.file, log.eventFile}))
      fclose(fid);
    end
  end
end
