// @vitest-environment page
import { act, renderHook } from '@testing-library/react';
import { afterEach, expect, test } from 'vitest';
import { RecordedHost } from '@test/support/recordedHost';
import { useVoiceCapture } from './useVoiceCapture';

afterEach(() => RecordedHost.uninstall());

test('records, then transcribes, and hands back the transcript', async () => {
  const host = new RecordedHost().install().defer('stop_voice_capture');
  const { result } = renderHook(() => useVoiceCapture());
  let started: boolean | undefined;
  await act(async () => {
    started = await result.current.start();
  });
  expect(started).toBe(true);
  expect(result.current).toMatchObject({ isRecording: true, isTranscribing: false, error: null });

  let stopped: Promise<string | null> | undefined;
  act(() => {
    stopped = result.current.stop();
  });
  expect(result.current).toMatchObject({ isRecording: false, isTranscribing: true });
  await act(async () => {
    host.held('stop_voice_capture')[0].resolve('Tom late');
    expect(await stopped).toBe('Tom late');
  });
  expect(result.current).toMatchObject({ isRecording: false, isTranscribing: false, error: null });
  expect(host.calls.map((c) => [c.cmd, c.args])).toEqual([
    ['start_voice_capture', {}],
    ['stop_voice_capture', {}],
  ]);
});

test.each([
  ['No microphone found.', 'No microphone found.'],
  ['', 'Failed to start voice capture.'],
])('a refused start (%j) resolves false with the error %j', async (refusal, shown) => {
  new RecordedHost().install().on('start_voice_capture', () => {
    throw refusal;
  });
  const { result } = renderHook(() => useVoiceCapture());
  let started: boolean | undefined;
  await act(async () => {
    started = await result.current.start();
  });
  expect(started).toBe(false);
  expect(result.current).toMatchObject({ isRecording: false, error: shown });
});

test.each([
  [() => null, ''],
  [() => '', ''],
])('an empty answer resolves an empty transcript', async (answer, expected) => {
  new RecordedHost().install().on('stop_voice_capture', answer);
  const { result } = renderHook(() => useVoiceCapture());
  let transcript: string | null | undefined;
  await act(async () => {
    transcript = await result.current.stop();
  });
  expect(transcript).toBe(expected);
});

test('a failed stop resolves null and keeps the error until the next start', async () => {
  const host = new RecordedHost().install();
  host.on('stop_voice_capture', () => {
    throw { message: '' };
  });
  const { result } = renderHook(() => useVoiceCapture());
  let transcript: string | null | undefined = 'unset';
  await act(async () => {
    transcript = await result.current.stop();
  });
  expect(transcript).toBeNull();
  expect(result.current).toMatchObject({
    isTranscribing: false,
    error: 'Failed to transcribe recording.',
  });
  host.on('stop_voice_capture', () => {
    throw 'No audio was captured — check your microphone.';
  });
  await act(async () => {
    await result.current.stop();
  });
  expect(result.current.error).toBe('No audio was captured — check your microphone.');
  await act(async () => {
    await result.current.start();
  });
  expect(result.current.error).toBeNull();
});
