// The actions one report set, or those given to the signed-in person, with what each person
// may do to them as the server allows.
import { useState } from 'react';
import { REOPEN_HEALTH_REPORT_ACTION } from '../../api/healthReportDocuments';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { KitBadge, KitButton, KitTable, type KitColumn } from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { SaveToMemoryButton } from '@/ui/oversight';
import { actionStatusLabel, verdictLabel } from '../healthReportFormat';
import type { HealthReportAction } from '../healthReportTypes';
import { useHealthReportActions } from '../hooks/useHealthReportActions';
import { ChangeActionDialog } from './ChangeActionDialog';
import { CloseActionDialog, type Closing } from './CloseActionDialog';
import styles from '../HealthReport.module.css';

export interface HealthReportActionsTableProps {
  year?: number;
  month?: number;
  mine?: boolean;
  onChanged?: () => void;
}

type Open =
  | { kind: 'close'; action: HealthReportAction; status: Closing }
  | { kind: 'change'; action: HealthReportAction }
  | null;

export function HealthReportActionsTable({
  year,
  month,
  mine = false,
  onChanged,
}: HealthReportActionsTableProps) {
  const send = useToastedMutation();
  const { actions, loading, error, refetch } = useHealthReportActions({ year, month, mine });
  const [open, setOpen] = useState<Open>(null);
  const [reopening, setReopening] = useState<string | null>(null);

  const changed = async () => {
    setOpen(null);
    await refetch();
    onChanged?.();
  };

  const reopen = async (action: HealthReportAction) => {
    setReopening(action.id);
    const answer = await send(REOPEN_HEALTH_REPORT_ACTION, { id: action.id }, 'Reopened');
    setReopening(null);
    if (answer) await changed();
  };

  const columns: KitColumn<HealthReportAction>[] = [
    {
      head: 'Action',
      cell: (a) => (
        <>
          <span>{a.title}</span>
          {a.detail ? <span className={styles.hint}>{a.detail}</span> : null}
          {a.outcome ? <span className={styles.hint}>Note: {a.outcome}</span> : null}
        </>
      ),
    },
    { head: 'Given to', cell: (a) => a.ownerName ?? '—' },
    {
      head: 'Due',
      cell: (a) => (
        <div className={styles.row}>
          <span>{formatDate(a.dueAt) || '—'}</span>
          {a.overdue ? <KitBadge tone="bad">Overdue</KitBadge> : null}
        </div>
      ),
    },
    {
      head: 'Status',
      cell: (a) => {
        const status = actionStatusLabel(a.status);
        return (
          <div className={styles.row}>
            <KitBadge tone={status.tone}>{status.label}</KitBadge>
            {(a.carriedMonths ?? 0) >= 1 ? <KitBadge tone="muted">Carried forward</KitBadge> : null}
            {a.resultVerdict ? (
              <span className={styles.muted}>Number: {verdictLabel(a.resultVerdict).label}</span>
            ) : null}
          </div>
        );
      },
    },
    {
      head: <span className={styles.muted}>What you can do</span>,
      cell: (a) => (
        <div className={styles.buttons}>
          {a.canClose ? (
            <>
              <KitButton onClick={() => setOpen({ kind: 'close', action: a, status: 'DONE' })}>
                Mark done
              </KitButton>
              <KitButton
                kind="ghost"
                onClick={() => setOpen({ kind: 'close', action: a, status: 'DROPPED' })}
              >
                Drop
              </KitButton>
            </>
          ) : null}
          {a.canEdit ? (
            <KitButton kind="ghost" onClick={() => setOpen({ kind: 'change', action: a })}>
              Change
            </KitButton>
          ) : null}
          {a.canReopen ? (
            <KitButton kind="ghost" disabled={reopening === a.id} onClick={() => void reopen(a)}>
              Reopen
            </KitButton>
          ) : null}
          {!mine && a.status !== 'OPEN' ? (
            <SaveToMemoryButton
              about={{ model: 'HealthReportAction', id: a.id, label: a.title }}
              defaults={{ title: a.title ?? '', kind: 'LESSON_LEARNED' }}
            />
          ) : null}
        </div>
      ),
    },
  ];

  return (
    <>
      <KitTable
        columns={columns}
        rows={actions}
        state={{ loading, error }}
        empty={
          mine
            ? 'No action from a health report has been given to you.'
            : 'This report set no actions.'
        }
      />
      {open?.kind === 'close' ? (
        <CloseActionDialog
          action={open.action}
          status={open.status}
          onClose={() => setOpen(null)}
          onSaved={() => void changed()}
        />
      ) : null}
      {open?.kind === 'change' ? (
        <ChangeActionDialog
          action={open.action}
          onClose={() => setOpen(null)}
          onSaved={() => void changed()}
        />
      ) : null}
    </>
  );
}
