// @vitest-environment page
// The benchmark hook against the devserver: the comparison is asked for only while the school
// is opted in, and opting in or out through the hook changes what it reads.
import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { DB } from '../../db';
import { useCrossSchoolBenchmark } from './useCrossSchoolBenchmark';

const ctx = settingsServer({
  school: {
    email: 'admin@school.test',
    password: 'adminpass',
    name: 'Hill Top School',
    address: { country: 'Nigeria' },
    educationSystem: { system: 'Nigerian' },
  },
});
const LONG = { timeout: 20_000 };

function Probe() {
  const hook = useCrossSchoolBenchmark({ year: 2026, month: 3 });
  const b = hook.benchmark;
  return (
    <div>
      <p>opted {String(hook.settings.optedIn)}</p>
      <p>
        benchmark{' '}
        {b ? `${b.country} ${b.cohortSize} ${b.suppressed ? 'suppressed' : 'shown'}` : 'none'}
      </p>
      <button type="button" onClick={() => void hook.updateOptIn(!hook.settings.optedIn)}>
        toggle
      </button>
    </div>
  );
}

async function open() {
  const school = { id: ctx.seeded.school.id, name: 'Hill Top School', email: 'admin@school.test' };
  await DB._getDb()!.execute('DELETE FROM schools');
  await DB.put('school', school, { queue: false });
  const world = settingsWorld({ handle: ctx.client(), school });
  world.show(<Probe />);
  return world;
}

const shows = (text: string) => () => expect(screen.getByText(text)).toBeTruthy();

describe('cross-school benchmark hook', { timeout: 60_000 }, () => {
  it('asks for the comparison only while opted in', async () => {
    await open();
    expect(screen.getByText('opted false')).toBeTruthy();
    expect(screen.getByText('benchmark none')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'toggle' }));
    await waitFor(shows('opted true'), LONG);
    await waitFor(shows('benchmark Nigeria 1 suppressed'), LONG);
    // Asked while not opted in, the server would have refused a first request.
    const asked = await ctx.server.requests('GetCrossSchoolBenchmark');
    expect(asked.map((r) => r.variables)).toEqual([{ year: 2026, month: 3 }]);

    fireEvent.click(screen.getByRole('button', { name: 'toggle' }));
    await waitFor(shows('opted false'), LONG);
    expect(screen.getByText('benchmark none')).toBeTruthy();
    expect(await ctx.server.requests('GetCrossSchoolBenchmark')).toHaveLength(1);
    expect(await ctx.server.requests('UpdateCrossSchoolBenchmarkingOptIn')).toHaveLength(2);
  });
});
