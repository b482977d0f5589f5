function zelganLogClose(frameLog)
%ZELGANLOGCLOSE End a frame log: write what is left, close its files and check them on disk.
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
%   them.  Put the call in an onCleanup in the experiment's function, so
%   that an error in the loop still closes the log, and call it with the
%   last zelganLogFrame's struct at the end of a run: then every byte
%   written is checked on disk.  An early copy checks what the system
%   reports: the file's error state, the close, and the size on disk
%   against the position written to.
%
%   Errors: zelganLogClose:value (not one log struct of zelganLogOpen: the
%   message names the field that is missing or wrong),
%   zelganLogClose:write (rows did not reach the disk, e.g. it is full: the
%   message names the file and how much of it is there; the files are
%   closed all the same).
%
%   Example:
%     frameLog = zelganLogOpen('frames.csv', 1);
%     ...
%     zelganLogClose(frameLog);
%
%   See also zelganLogOpen, zelganLogFrame, zelganLogSummary.
  if nargin ~= 1 || ~isstruct(frameLog) || ~isscalar(frameLog)
    error('zelganLogClose:value', 'syntax: zelganLogClose(frameLog), frameLog from zelganLogOpen');
  end
  checkLog('zelganLogClose', frameLog);
  [fids, files] = openLogFiles(frameLog);
  problems = {};
  for k = 1:numel(fids)
    % the struct counts every byte written when it is the last one; in an
    % earlier copy the count is behind the position
    written = ftell(fids(k));
    if strcmp(files{k}, frameLog.file)
      written = max(written, frameLog.bytes);
    else
      written = max(written, frameLog.eventBytes);
    end
    problem = ferror(fids(k));
    if fclose(fids(k)) ~= 0 && isempty(problem)
      problem = 'closing it failed';
    end
    listing = dir(files{k});
    if isempty(problem) && (numel(listing) ~= 1 || listing.bytes ~= written)
      problem = sprintf('it holds %d of the %d bytes written to it', sum([listing.bytes]), written);
    end
    if ~isempty(problem)
      problems{end + 1} = sprintf('%s: %s', files{k}, problem); %#ok<AGROW>
    end
  end
  if ~isempty(problems)
    kept = '';
    if frameLog.handedFrame > 0
      kept = sprintf('; the rows of frames 1 to %d had been handed to the system before', frameLog.handedFrame);
    end
    error('zelganLogClose:write', 'closing the frame log, rows were lost (is its disk full?): %s%s', ...
          strjoin(problems, '; '), kept);
  end
end
