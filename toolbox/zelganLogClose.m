function zelganLogClose(frameLog)
%ZELGANLOGCLOSE End a frame log: write what is left and close its files.
%
%   zelganLogClose(frameLog)
%
%   frameLog  the struct from zelganLogOpen or any zelganLogFrame since: the
%             files are found by their names, so a copy taken at the start
%             (by an onCleanup, say) closes them too.  Calling it again does
%             nothing.
%
%   After this the frame table frameLog.file and the event table
%   frameLog.eventFile are complete; zelganLogSummary and zelganLogPlot read
%   them.  Put the
%   call in an onCleanup in the experiment's function, so that an error in
%   the loop still closes the log.
%
%   Example:
%     frameLog = zelganLogOpen('frames.csv', 1);
%     ...
%     zelganLogClose(frameLog);
%
%   See also zelganLogOpen, zelganLogFrame, zelganLogSummary.
  % zelganLogFrame opens the files again every flushSeconds, so the file
  % ids in an early copy of the struct may be stale
  for fid = reshape(fopen('all'), 1, [])
    if any(strcmp(fopen(fid), {frameLog.file, frameLog.eventFile}))
      fclose(fid);
    end
  end
end
