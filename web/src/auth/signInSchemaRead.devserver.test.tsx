// @vitest-environment page
// The database a sign-in opens needs the schema, which comes in a chunk of its own: pressing
// Sign in starts reading it beside the server's answer, whether or not the idle moment after
// the first frame has read it yet.
import '../../test/support/matchMedia';
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderSession } from '../../test/support/renderSession';
import { serveSessions } from '../../test/support/sessionHarness';
import * as lifecycle from '../db/lifecycle';
import { rememberSalt } from './rememberedSalt';
import { TeacherLoginPage } from './pages/signInPages';

vi.mock('../db/lifecycle', async (original) => {
  const actual = await original<typeof lifecycle>();
  return {
    ...actual,
    readSchemaAhead: vi.fn(actual.readSchemaAhead),
    prepareCurrentForm: vi.fn(actual.prepareCurrentForm),
  };
});
// The idle moment after the first frame never comes: only the press can start the read.
vi.mock('../ui/afterNextPaint', () => ({ afterNextPaint: () => () => undefined }));

const session = serveSessions(cleanup);
afterEach(() => vi.clearAllMocks());

function type(label: string, value: string) {
  fireEvent.change(screen.getByLabelText(label), { target: { value } });
}

describe('pressing Sign in', { timeout: 120_000 }, () => {
  it.each([
    ['a later sign-in reads the schema', true, lifecycle.readSchemaAhead],
    ['a first sign-in works out the new file', false, lifecycle.prepareCurrentForm],
  ])('%s before the server answers', async (_label, signedInBefore, read) => {
    await session.server.seed({
      teachers: [{ email: 'ada@school.test', password: 'teachpass', firstName: 'Ada' }],
    });
    const h = session.harness();
    if (signedInBefore) rememberSalt(h.local, 'teacher', JSON.stringify(Array(16).fill(7)));
    const view = renderSession(h, { '/login/teacher': <TeacherLoginPage /> }, '/login/teacher');
    type('Email', 'ada@school.test');
    type('Password', 'not-her-password');
    expect(read).not.toHaveBeenCalled();

    fireEvent.click(screen.getByRole('button', { name: 'Sign in' }));
    expect(read).toHaveBeenCalledTimes(1);
    // The server refuses; the read started at the press changes nothing the page shows.
    await waitFor(() => expect(view.messages).toContain('error: Invalid email or password.'), {
      timeout: 60_000,
    });
    expect(view.path()).toBe('/login/teacher');
  });
});
