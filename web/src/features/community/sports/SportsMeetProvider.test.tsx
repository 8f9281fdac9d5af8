// @vitest-environment page
import { cleanup, render } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useSportsMeet } from './SportsMeetProvider';

function Reader() {
  useSportsMeet();
  return null;
}

describe('useSportsMeet', () => {
  afterEach(() => cleanup());
  it('refuses to be used outside its provider', () => {
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => render(<Reader />)).toThrow(
      'useSportsMeet must be used inside <SportsMeetProvider>',
    );
    quiet.mockRestore();
  });
});
