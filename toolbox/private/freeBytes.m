function free = freeBytes(folder)
% free = freeBytes(folder): the bytes free for this user on the disk of
% folder, NaN where the system cannot be asked (no Java, and no df).
  free = NaN;
  if usejava('jvm')
    disk = javaObject('java.io.File', folder);
    free = double(disk.getUsableSpace());
  elseif isunix()
    % df -P prints one line per disk, its free 1024-byte blocks before the
    % percentage used; a folder name with quotes is quoted for the shell
    [status, out] = system(sprintf('df -Pk ''%s'' 2>/dev/null', strrep(folder, '''', '''\''''')));
    found = regexp(out, '(\d+)\s+\d+%\s', 'tokens');
    if status == 0 && ~isempty(found)
      free = 1024 * str2double(found{end}{1});
    end
  end
end
