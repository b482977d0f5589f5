function problem = commitPartial(partial, file, problem)
% problem = commitPartial(partial, file, problem): a file written whole
% under the name partial renamed to file when problem is '', so that file
% is never seen half written; otherwise, or when the rename fails, partial
% is removed.  problem says what went wrong, '' when file is in place.
  if isempty(problem)
    [moved, message] = movefile(partial, file, 'f');
    if ~moved
      problem = sprintf('it cannot be renamed from %s: %s', partial, message);
    end
  end
  if ~isempty(problem) && exist(partial, 'file') == 2
    delete(partial);
  end
end
