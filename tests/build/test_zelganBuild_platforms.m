% The build script's choices on macOS, made for a faked platform without
% building: GLFW's dynamic library, found by an rpath and checked for the
% host's architecture; the OpenGL framework in the form each host's mex
% takes (mkoctfile's own parser accepts Octave's); mexFunction alone
% exported with Apple's linker option.  The GLFW libraries are Mach-O headers,
% which is all lipo and file read.
1;

function writeMachO(file, architectures)
  % a 64-bit dynamic library's header per architecture; two make a universal file
  cpu = struct('x86_64', [hex2dec('01000007') 3], 'arm64', [hex2dec('0100000c') 0]);
  header = @(a) [hex2dec('feedfacf') cpu.(a) 6 0 0 0 0];
  f = fopen(file, 'w');
  if numel(architectures) == 1
    fwrite(f, header(architectures{1}), 'uint32', 0, 'l');
  else
    fwrite(f, [hex2dec('cafebabe') 2 cpu.(architectures{1}) 4096 32 12 ...
               cpu.(architectures{2}) 8192 32 12], 'uint32', 0, 'b');
    fseek(f, 4096, 'bof');
    fwrite(f, header(architectures{1}), 'uint32', 0, 'l');
    fseek(f, 8192, 'bof');
    fwrite(f, header(architectures{2}), 'uint32', 0, 'l');
  end
  if fclose(f) ~= 0
    error('test:write', 'cannot write %s', file);
  end
end

function args = argsOf(calls, name)
  args = calls(strcmp({calls.name}, name)).args;
end

function requireArgs(args, wanted, label)
  for k = 1:numel(wanted)
    if ~any(strcmp(args, wanted{k}))
      error('test:args', '%s: no %s among %s', label, wanted{k}, strjoin(args, ' '));
    end
  end
end

root = fileparts(fileparts(fileparts(mfilename('fullpath'))));
if isempty(root) || ~exist(fullfile(root, 'zelganBuild.m'), 'file')
  root = getenv('ZELGAN_ROOT');
end
addpath(root);
work = getenv('ZELGAN_TEST_WORK');
out = fullfile(work, 'out');
mac = @(host, architecture) struct('host', host, 'system', 'mac', 'architecture', architecture, 'mingw', false);

% the library's architectures against the host's, lipo's or file's reading;
% a folder with GLFW's static library alone has no library to share
cases = {
  % GLFW's architectures   file name          host      architecture  error
  {'arm64'},               'libglfw.3.dylib', 'MATLAB', 'arm64',      ''
  {'x86_64'},              'libglfw.3.dylib', 'MATLAB', 'x86_64',     ''
  {'arm64'},               'libglfw.3.dylib', 'MATLAB', 'x86_64',     'zelganBuild:architecture'
  {'x86_64'},              'libglfw.dylib',   'Octave', 'arm64',      'zelganBuild:architecture'
  {'x86_64', 'arm64'},     'libglfw.3.dylib', 'MATLAB', 'arm64',      ''
  {'x86_64', 'arm64'},     'libglfw.dylib',   'Octave', 'x86_64',     ''
  {'arm64'},               'libglfw3.a',      'MATLAB', 'arm64',      'zelganBuild:glfw'
};
for k = 1:size(cases, 1)
  [architectures, file, host, architecture, identifier] = cases{k, :};
  folder = fullfile(work, sprintf('glfw%d', k));
  mkdir(folder);
  writeMachO(fullfile(folder, file), architectures);
  setenv('ZELGAN_GLFW_LIB', folder);
  build = @() zelganBuild(out, mac(host, architecture));
  if ~isempty(identifier)
    assertRaises(build, identifier, folder);
    continue;
  end
  calls = build();
  link = ['-l' regexprep(file, '^lib(.*)\.dylib$', '$1')];
  label = sprintf('case %d (%s on %s)', k, host, architecture);
  requireArgs(argsOf(calls, 'zelganGLWindows'), {['-L' folder], link, '-DGL_SILENCE_DEPRECATION'}, label);
  requireArgs(argsOf(calls, 'zelganScreenLayout'), {['-L' folder], link}, label);
end

% MATLAB: its own mex exports mexFunction alone; Xcode's clang gets the
% arithmetic flags, and the linker the framework and the rpath
setenv('ZELGAN_GLFW_LIB', fullfile(work, 'glfw1'));
calls = zelganBuild(out, mac('MATLAB', 'arm64'));
requireArgs(argsOf(calls, 'mapPlanar'), {'CXXFLAGS=$CXXFLAGS -std=c++17 -ffp-contract=off -fno-fast-math'}, 'MATLAB');
requireArgs(argsOf(calls, 'zelganGLWindows'), ...
            {['LDFLAGS=$LDFLAGS -lobjc -framework OpenGL -framework CoreGraphics -Wl,-rpath,"' ...
              fullfile(work, 'glfw1') '"']}, 'MATLAB');

% Octave: every module exports mexFunction alone, by Apple's linker option;
% the display modules link the framework and the rpath as -Wl, options
export = '-Wl,-exported_symbol,_mexFunction';
[calls, cxxflags] = zelganBuild(out, mac('Octave', 'arm64'));
if isempty(strfind(cxxflags, '-ffp-contract=off'))
  error('test:flags', 'Octave''s CXXFLAGS get "%s", without -ffp-contract=off', cxxflags);
end
for k = 1:numel(calls)
  requireArgs(calls(k).args, {export}, calls(k).name);
  if any(strncmp(calls(k).args, '-Wl,--version-script', 20))
    error('test:args', '%s hands Apple''s linker a GNU version script', calls(k).name);
  end
end
display = argsOf(calls, 'zelganGLWindows');
requireArgs(display, {'-lobjc', '-Wl,-framework,OpenGL', '-Wl,-framework,CoreGraphics', ...
                      ['-Wl,-rpath,' fullfile(work, 'glfw1')]}, 'Octave');
% mkoctfile's dry run parses every argument as a build would, and names the
% one it does not take
text = evalc('mkoctfile(''--mex'', ''-n'', display{:})');
if isempty(strfind(text, '-Wl,-framework,OpenGL')) || isempty(strfind(text, export))
  error('test:mkoctfile', 'mkoctfile''s link line lacks the framework or the export: %s', text);
end

% Apple's linker: the export option keeps mexFunction alone, where clang and
% lld (whose Mach-O linker takes ld64's options) are installed
if system('command -v clang >/dev/null && command -v lld >/dev/null && command -v llvm-nm >/dev/null') == 0
  source = fullfile(work, 'probe.c');
  f = fopen(source, 'w');
  fprintf(f, 'int helper(int x) { return x + 1; }\nvoid mexFunction(int n) { (void)helper(n); }\n');
  fclose(f);
  object = fullfile(work, 'probe.o');
  library = fullfile(work, 'probe.mexmaca64');
  flag = strrep(regexprep(export, '^-Wl,', ''), ',', ' ');  % as the compiler hands it on
  [status, text] = system(sprintf(['clang -target arm64-apple-macos11 -c %s -o %s && lld -flavor darwin ' ...
                          '-arch arm64 -platform_version macos 11.0 11.0 -dylib -undefined dynamic_lookup ' ...
                          '%s %s -o %s && llvm-nm -g --defined-only %s'], source, object, flag, object, ...
                          library, library));
  if status ~= 0 || isempty(regexp(text, '^\S+ T _mexFunction\s*$', 'once', 'lineanchors')) || ...
     ~isempty(strfind(text, 'helper'))
    error('test:exports', 'the Apple link exports other than mexFunction (status %d): %s', status, text);
  end
else
  fprintf('clang, lld or llvm-nm missing: the Mach-O link of the export option not tried\n');
end

assertRaises(@() zelganBuild(out, struct('host', 'MATLAB')), 'zelganBuild:platform', 'platform must');
