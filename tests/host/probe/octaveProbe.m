%OCTAVEPROBE A module that exercises an Octave host; see octaveProbe.cpp.
%
%   result = octaveProbe(what, ...)
