// @vitest-environment page
import { fireEvent, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { pageServerSuite } from '@test/support/pageServerSuite';
import { mountServerPage, until } from '@test/support/serverPageWorld';
import { JoinCodeCard } from './JoinCodeCard';

const suite = pageServerSuite();

const shownCode = () => document.querySelector('code')?.textContent ?? '';

async function askForNewCode() {
  fireEvent.click(screen.getByRole('button', { name: 'New code' }));
  await until(() => screen.queryByRole('button', { name: 'Make a new code' }) !== null);
  fireEvent.click(screen.getByRole('button', { name: 'Make a new code' }));
}

describe('school join code card', { timeout: 120_000 }, () => {
  it('shows the new code once the server has made it', async () => {
    const seeded = await suite.server.seed({});
    const old = seeded.school.joinCode;
    mountServerPage(suite, seeded.school.token, <JoinCodeCard />);
    await until(() => shownCode() === old);

    await askForNewCode();
    await until(() => shownCode() !== old && shownCode() !== '…');
    expect(shownCode()).toMatch(/^[A-Z0-9]{6,}$/);
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('says why the server refused a new code, and the old code stays', async () => {
    const seeded = await suite.server.seed({});
    const old = seeded.school.joinCode;
    mountServerPage(suite, seeded.school.token, <JoinCodeCard />);
    await until(() => shownCode() === old);
    // The session ends while the card is open (signed out elsewhere, or expired).
    await suite.server.control('POST', '/revoke', { token: seeded.school.token });

    await askForNewCode();
    await until(() => screen.queryByRole('alert') !== null);
    expect(screen.getByRole('alert').textContent).toBe(
      'Your session has expired. Please sign in again.',
    );
    expect(shownCode()).toBe(old);
    expect(screen.getByRole('button', { name: 'New code' })).toHaveProperty('disabled', false);
    const sent = await suite.server.requests('NewSchoolJoinCode');
    expect(sent).toHaveLength(1);
  });
});
