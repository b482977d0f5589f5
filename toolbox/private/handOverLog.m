function [fid, problem] = handOverLog(fid, file, bytes)
% [fid, problem] = handOverLog(fid, file, bytes): the log file closed, which
% hands its rows to the system (MATLAB has no fflush for files), and opened
% again for appending.  problem is '' when the file on disk holds all the
% bytes written to it, else it says what went wrong and the file is left
% closed (fid -1); fid is also -1 when the file cannot be opened again.
  % Octave's fclose reports success even when the rows it hands over are
  % lost, so the size on disk is what tells
  problem = ferror(fid);
  if fclose(fid) ~= 0 && isempty(problem)
    problem = 'closing it failed';
  end
  fid = fopen(file, 'a');
  if fid < 0
    return;
  end
  fseek(fid, 0, 'eof');
  onDisk = ftell(fid);
  if isempty(problem) && onDisk ~= bytes
    problem = sprintf('it holds %d of the %d bytes written to it', onDisk, bytes);
  end
  if ~isempty(problem)
    fclose(fid);
    fid = -1;
  end
end
