// @vitest-environment page
import { ApolloProvider } from '@apollo/client';
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { SyncEngineProvider, type ProviderClient } from '@/sync/SyncEngineProvider';
import { adminSyncConfigs } from '@/sync/operations/library';
import { OnlineFlagProvider } from '@/ui/data/onlineFlag';
import { channelRecorder } from '@test/support/channelRecorder';
import { engineSuite } from '@test/support/engineSuite';
import { pickPerson } from '@test/support/pickPerson';
import { shows, until } from '@test/support/serverPageWorld';
import { canSaveCorrection, type CorrectableScore } from './scoreCorrection';
import { ScoreCorrectionDialog } from './ScoreCorrectionDialog';

const suite = engineSuite('score-correction');
afterEach(() => cleanup());

const SCORE: CorrectableScore = { id: 'g1', percentage: 72.5 };

describe('when a correction may be saved', () => {
  it.each<[string, CorrectableScore | null, string, string, boolean]>([
    ['no score chosen', null, '80', 'Added up wrongly', false],
    ['an empty value', SCORE, '', 'Added up wrongly', false],
    ['100.5', SCORE, '100.5', 'Added up wrongly', false],
    ['−1', SCORE, '-1', 'Added up wrongly', false],
    ['"72.50" against 72.5', SCORE, '72.50', 'Added up wrongly', false],
    ['a reason of 4 characters', SCORE, '80', ' typo ', false],
    ['a valid correction', SCORE, '80', 'Added up wrongly', true],
    ['100 and 0 are scores', SCORE, '100', 'Full marks missed', true],
    ['a score that had none', { id: 'g2', percentage: null }, '0', 'Was never entered', true],
  ])('%s', (_what, score, value, reason, allowed) => {
    expect(canSaveCorrection(score, value, reason)).toBe(allowed);
  });
});

describe('correcting a score', { timeout: 120_000 }, () => {
  it('offers only hand-entered scores and brings the corrected one to this computer', async () => {
    const seeded = await suite.seed({
      students: [{ firstName: 'Bola', lastName: 'Ade' }],
      subjects: [{ name: 'Maths' }],
      terms: [{ name: 'First Term' }],
    });
    const [student] = seeded.records.students;
    const [maths] = seeded.records.subjects;
    const [term] = seeded.records.terms;
    const made = await suite.server.control<{ records: { grade_records: string[] } }>(
      'POST',
      '/seed',
      {
        schoolId: seeded.school.id,
        records: {
          grade_records: [
            { student, subject: maths, term, percentage: 72.5 },
            { student, subject: maths, term, percentage: 40, question: 'q1' },
          ],
        },
      },
    );
    const [handEntered] = made.records.grade_records;
    const c = await suite.client({ stores: ['grade_records'] });
    const percentageHere = async () =>
      ((await c.db.get('grade_records', handEntered)) as { percentage?: number } | null)
        ?.percentage;
    await c.engine.syncOne('grade_records');
    expect(await percentageHere()).toBe(72.5);

    const channel = channelRecorder();
    let corrected = 0;
    let closed = 0;
    render(
      <ApolloProvider client={c.handle.client}>
        <channel.wrapper>
          <OnlineFlagProvider online>
            <SyncEngineProvider
              client={c.handle.client as unknown as ProviderClient}
              configs={adminSyncConfigs().filter((x) => x.storeName === 'grade_records')}
              auth={{ id: seeded.school.id, type: 'admin' }}
              school={null}
              intervalMs={3_600_000}
              db={c.db}
              connectivity={{
                probeUrls: [`${suite.server.url}/probe/a`, `${suite.server.url}/probe/b`],
                environment: {
                  isBrowserOnline: () => true,
                  isHidden: () => false,
                  onVisibilityChange: () => () => undefined,
                  onOnline: () => () => undefined,
                  onOffline: () => () => undefined,
                },
              }}
              engineOptions={{ eventTarget: null, storage: null, initialOnline: true }}
            >
              <ScoreCorrectionDialog
                onClose={() => void closed++}
                onCorrected={() => void corrected++}
              />
            </SyncEngineProvider>
          </OnlineFlagProvider>
        </channel.wrapper>
      </ApolloProvider>,
    );
    const picked = await pickPerson(screen, {
      field: 'Student',
      typed: 'Bola',
      person: 'Bola Ade',
    });
    expect(within(picked).getByText('Bola Ade')).toBeTruthy();
    await until(shows('Score to correct'));
    const options = [...screen.getByLabelText('Score to correct').querySelectorAll('option')];
    expect(options.map((o) => o.textContent)).toEqual([
      'Choose a score',
      'Maths · Score · First Term: 72.5',
    ]);
    fireEvent.change(screen.getByLabelText('Score to correct'), {
      target: { value: handEntered },
    });
    const save = screen.getByRole('button', { name: 'Save correction' }) as HTMLButtonElement;
    expect(document.body.textContent).toContain('Now 72.5.');
    fireEvent.change(screen.getByLabelText(/^Correct score/), { target: { value: '80' } });
    fireEvent.change(screen.getByLabelText(/^Why is it being changed\?/), {
      target: { value: 'Added up wrongly' },
    });
    expect(save.disabled).toBe(false);
    fireEvent.click(save);
    await until(() => closed === 1);
    expect(corrected).toBe(1);
    expect(channel.messages).toContain('success: Score corrected');
    expect(await percentageHere()).toBe(80);

    const { records } = await suite.server.control<{ records: Record<string, unknown>[] }>(
      'GET',
      `/records?store=ledger_events&school=${seeded.school.id}`,
    );
    expect(records.find((e) => e.action === 'SCORE_CORRECTED')).toMatchObject({
      reason: 'Added up wrongly',
      changes: [{ field: 'percentage', label: 'Score', from: 72.5, to: 80 }],
    });
  });
});
