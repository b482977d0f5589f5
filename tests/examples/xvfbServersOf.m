function servers = xvfbServersOf(owner)
% servers = xvfbServersOf(owner): the process ids of the X servers that
% zelganStartXvfb started for the process `owner` (a process id) and that
% still run, from the mark in their environment.
  [~, files] = system(sprintf('grep -l -z -s "^ZELGAN_XVFB_OWNER=%d:" /proc/[0-9]*/environ', owner));
  servers = cellfun(@(t) str2double(t{1}), regexp(files, '/proc/(\d+)/environ', 'tokens'));
  % a starting server's keymap compiler carries the mark too, for a moment
  servers = servers(arrayfun(@isXvfb, servers));
end

function yes = isXvfb(pid)
  [~, name] = system(sprintf('cat /proc/%d/comm 2>/dev/null', pid));
  yes = strcmp(strtrim(name), 'Xvfb');
end
