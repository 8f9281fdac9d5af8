// @vitest-environment page
import { cleanup, fireEvent, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { devserverSuite } from '@test/support/devserverSuite';
import { mountServerPage, shows, until } from '@test/support/serverPageWorld';
import { NOTHING_RECORDED } from './LedgerHistoryDialog';
import { RecordHistoryButton } from './RecordHistoryButton';
import { useLedgerAccess } from './useLedgerAccess';

const suite = devserverSuite();

/** The access answer the button reads, shown so a test knows it has arrived. */
function AccessShown() {
  const { access } = useLedgerAccess();
  return <p>{access ? `canView: ${String(access.canView)}` : 'asking'}</p>;
}
afterEach(() => cleanup());

async function school() {
  const s = await suite.server.seed({
    teachers: [{ email: 'ada@school.test', firstName: 'Ada', lastName: 'Obi' }],
    records: { students: [{ firstName: 'Bola', lastName: 'Ade' }] },
  });
  const [student] = s.records.students;
  await suite.server.control('POST', '/seed', {
    schoolId: s.school.id,
    records: {
      ledger_events: [
        {
          action: 'PAYMENT_RECORDED',
          recordLabel: 'Payment P-1',
          record: { model: 'Payment', id: 'p1' },
          changes: [{ field: 'amount', label: 'Amount', from: null, to: 5000 }],
        },
        {
          action: 'SCORE_CHANGED',
          recordLabel: 'Maths score',
          student,
          studentName: 'Bola Ade',
          record: { model: 'GradeRecord', id: 'g1' },
          links: [{ model: 'Payment', id: 'p1', label: 'Payment P-1' }],
        },
      ],
    },
  });
  return { s, student };
}

describe('RecordHistoryButton', { timeout: 120_000 }, () => {
  it('is not there for someone the server does not let read the ledger', async () => {
    const { s, student } = await school();
    mountServerPage(
      suite,
      s.teachers[0].token,
      <>
        <AccessShown />
        <RecordHistoryButton student={student} title="Bola Ade" />
      </>,
    );
    await until(shows('canView: false'));
    expect(screen.queryByRole('button', { name: 'Record history' })).toBeNull();
  });

  it('is not there without an id', async () => {
    const { s } = await school();
    mountServerPage(
      suite,
      s.school.token,
      <>
        <RecordHistoryButton model="Payment" id={null} />
        <RecordHistoryButton model="Payment" id="p1" title="History: Payment P-1" />
      </>,
    );
    await until(() => screen.queryAllByRole('button', { name: 'History' }).length === 1);
  });

  it("opens a linked record over the student's history, and closing it returns", async () => {
    const { s, student } = await school();
    mountServerPage(
      suite,
      s.school.token,
      <RecordHistoryButton student={student} title="Bola Ade: record history" />,
    );
    await until(() => screen.queryByRole('button', { name: 'Record history' }) !== null);
    fireEvent.click(screen.getByRole('button', { name: 'Record history' }));
    const dialog = () => screen.getByRole('dialog');
    await until(shows('Maths score · Bola Ade'));
    expect(within(dialog()).getByRole('heading').textContent).toBe('Bola Ade: record history');
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Payment P-1' }));
    await until(shows('Amount:5,000'));
    expect(within(dialog()).getByRole('heading').textContent).toBe('Payment P-1');
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Close' }));
    await until(shows('Maths score · Bola Ade'));
    expect(within(dialog()).getByRole('heading').textContent).toBe('Bola Ade: record history');
    fireEvent.click(within(dialog()).getByRole('button', { name: 'Close' }));
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('says when nothing is recorded yet', async () => {
    const { s } = await school();
    mountServerPage(suite, s.school.token, <RecordHistoryButton model="Payment" id="p9" />);
    await until(() => screen.queryByRole('button', { name: 'History' }) !== null);
    fireEvent.click(screen.getByRole('button', { name: 'History' }));
    await until(shows(NOTHING_RECORDED));
    expect(screen.queryByRole('button', { name: 'Save as PDF' })).toBeNull();
  });
});
