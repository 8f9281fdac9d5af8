// @vitest-environment page
import { cleanup, fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { DB } from '@/db';
import { settingsServer, settingsWorld } from '@test/support/settingsWorld';
import { useRiskWeights } from '@/ui/riskWeights/useRiskWeights';
import { RiskWeightsSection } from './RiskWeightsSection';

const ctx = settingsServer();
const LONG = { timeout: 20_000 };
const SAVE = 'Save weights';

function open(ui = <RiskWeightsSection />, offline = false) {
  const id = ctx.seeded.school.id;
  const world = settingsWorld({
    handle: ctx.client({ offline }),
    online: !offline,
    school: { id, name: 'Hill Top School', email: 'admin@school.test' },
  });
  world.show(ui);
  return world;
}

const slider = (label: string) =>
  screen.getByLabelText(label, { exact: false, selector: 'input' }) as HTMLInputElement;
const button = () => screen.getByRole('button', { name: SAVE }) as HTMLButtonElement;

function slide(values: [string, number][]) {
  for (const [label, value] of values)
    fireEvent.change(slider(label), { target: { value: String(value) } });
}

const keptRows = async () =>
  (await DB.getByField('risk_weights', 'school_id', ctx.seeded.school.id)) as Record<
    string,
    unknown
  >[];

/** The hook's figures on the page, to read what it answers. */
function HookProbe() {
  const { weights, cacheWriteCount, update } = useRiskWeights(ctx.seeded.school.id);
  return (
    <div>
      <p>writes {cacheWriteCount}</p>
      <p>engagement {weights ? weights.engagementWeight : 'none'}</p>
      <button
        type="button"
        onClick={() =>
          void update({ attendanceWeight: 45, gradeWeight: 35, disciplinaryWeight: 20 })
        }
      >
        update
      </button>
    </div>
  );
}

describe('risk weights card', { timeout: 60_000 }, () => {
  it('saves weights that add up to 100 and keeps them clean on this computer', async () => {
    const world = open();
    await waitFor(() => expect(slider('Attendance').disabled).toBe(false), LONG);
    expect(screen.getByText('✓ Total: 100 / 100')).toBeTruthy();
    slide([
      ['Attendance', 45],
      ['Grade decline', 35],
    ]);
    fireEvent.click(button());
    await waitFor(
      () => expect(world.toasts).toContainEqual(['success', 'Risk weights updated.']),
      LONG,
    );
    const rows = await keptRows();
    expect(rows).toHaveLength(1);
    expect(rows[0]).toMatchObject({ attendanceWeight: 45, gradeWeight: 35, engagementWeight: 0 });
    expect(await DB.getPendingChanges('risk_weights')).toEqual([]);
    expect(screen.getByText(/^Last updated /)).toBeTruthy();
  });

  it('refuses to save a total other than 100', async () => {
    open();
    await waitFor(() => expect(slider('Attendance').disabled).toBe(false), LONG);
    slide([
      ['Attendance', 30],
      ['Grade decline', 30],
      ['Disciplinary history', 30],
      ['Not using the student app', 5],
    ]);
    expect(
      screen.getByText('⚠ Total: 95 / 100 — adjust the sliders until this reads 100'),
    ).toBeTruthy();
    expect(button().disabled).toBe(true);
  });

  it('counts its local writes, keeps one row a school', async () => {
    const id = ctx.seeded.school.id;
    await DB.put(
      'risk_weights',
      { id: '0f0000000000000000000001', school: id, attendanceWeight: 60, gradeWeight: 20 },
      { queue: false },
    );
    open(<HookProbe />);
    await screen.findByText('writes 1', {}, LONG);
    expect(screen.getByText('engagement 0')).toBeTruthy();
    const rows = await keptRows();
    expect(rows).toHaveLength(1);
    expect(rows[0].id).not.toBe('0f0000000000000000000001');
    fireEvent.click(screen.getByRole('button', { name: 'update' }));
    await screen.findByText('writes 2', {}, LONG);
    expect(await keptRows()).toMatchObject([{ attendanceWeight: 45 }]);
  });

  it("shows this computer's copy while the server cannot be reached, and the reason", async () => {
    await DB._getDb()!.execute('DELETE FROM risk_weights');
    open(<RiskWeightsSection />, true);
    // Nothing kept yet: the starting weights, and why the school's are not shown.
    await waitFor(() => expect(slider('Attendance').disabled).toBe(false), LONG);
    expect(slider('Attendance').value).toBe('40');
    expect(screen.getByRole('note').textContent).not.toBe('');
    cleanup();

    await DB.put(
      'risk_weights',
      {
        id: '0f0000000000000000000002',
        school: ctx.seeded.school.id,
        attendanceWeight: 45,
        gradeWeight: 35,
        disciplinaryWeight: 20,
        engagementWeight: 0,
      },
      { queue: false },
    );
    open(<RiskWeightsSection />, true);
    await waitFor(() => expect(slider('Attendance').value).toBe('45'), LONG);
    expect(slider('Grade decline').value).toBe('35');
    expect(screen.getByRole('note')).toBeTruthy();
  });
});
