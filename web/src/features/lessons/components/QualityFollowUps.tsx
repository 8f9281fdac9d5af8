// Follow-ups: things to be done after an observation or a weak topic, with a day to look at
// them again; marked done, dropped with a reason, or reopened by a lead.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import {
  CLOSE_QUALITY_ACTION,
  QUALITY_ACTIONS,
  REOPEN_QUALITY_ACTION,
} from '../api/teachingQualityDocuments';
import {
  KitBadge,
  KitButton,
  KitField,
  KitModal,
  KitTable,
  KitTabs,
  KitTextArea,
  type KitColumn,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { RenderHTML } from '@/ui/richtext';
import { useServerAnswer } from '../hooks/useServerAnswer';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import { FOLLOW_UP_LABELS, type FollowUpSeed, type QualityAction } from '../quality/trackerModel';
import { FollowUpForm, type QualityPerson } from './FollowUpForm';
import styles from './TeachingQuality.module.css';

type Shown = 'open' | 'closed';
const SHOWN: ReadonlyArray<readonly [Shown, string]> = [
  ['open', 'Open'],
  ['closed', 'Done and dropped'],
];

export function QualityFollowUps({
  isLead,
  people,
  source,
  seed,
}: {
  isLead: boolean;
  people: readonly QualityPerson[];
  /** The compact list inside an observation: its follow-ups of every status. */
  source?: { sourceKind: string; sourceId: string };
  /** What "Add a follow-up" starts from; none: no button. */
  seed: FollowUpSeed | null;
}) {
  const send = useToastedMutation();
  const [shown, setShown] = useState<Shown>('open');
  const [editing, setEditing] = useState<{ action: QualityAction | null } | null>(null);
  const [closing, setClosing] = useState<{
    action: QualityAction;
    status: 'DONE' | 'DROPPED';
  } | null>(null);
  const [viewing, setViewing] = useState<QualityAction | null>(null);
  const variables = source ?? { status: shown === 'open' ? ['OPEN'] : ['DONE', 'DROPPED'] };
  const list = useServerAnswer<QualityAction[]>(QUALITY_ACTIONS, variables);

  const reopen = async (a: QualityAction) => {
    const done = await send(REOPEN_QUALITY_ACTION, { id: a.id }, 'Reopened');
    if (done) await list.reload();
  };

  const columns: KitColumn<QualityAction>[] = [
    {
      head: 'What',
      cell: (a) => (
        <>
          <strong>{a.title}</strong>
          {a.contextLabel ? <div className={styles.sub}>{a.contextLabel}</div> : null}
        </>
      ),
    },
    { head: 'Who', cell: (a) => (a.mine ? 'You' : a.ownerName) },
    {
      head: 'Look again',
      cell: (a) => (
        <>
          {formatDate(a.reviewDate)} {a.overdue ? <KitBadge tone="bad">Past</KitBadge> : null}
        </>
      ),
    },
    {
      head: 'Status',
      cell: (a) => (
        <KitBadge tone={FOLLOW_UP_LABELS[a.status][1]}>{FOLLOW_UP_LABELS[a.status][0]}</KitBadge>
      ),
    },
    {
      // The kit's action column: the row's buttons stay on one line at its end.
      head: '',
      cell: (a) => (
        <div className={styles.actions}>
          {a.canClose ? (
            <>
              <KitButton kind="ghost" onClick={() => setClosing({ action: a, status: 'DONE' })}>
                Done
              </KitButton>
              <KitButton kind="ghost" onClick={() => setClosing({ action: a, status: 'DROPPED' })}>
                Drop
              </KitButton>
            </>
          ) : null}
          {a.canEdit ? (
            <KitButton kind="ghost" onClick={() => setEditing({ action: a })}>
              Edit
            </KitButton>
          ) : null}
          {a.canReopen ? (
            <KitButton kind="ghost" onClick={() => void reopen(a)}>
              Reopen
            </KitButton>
          ) : null}
          <KitButton kind="ghost" onClick={() => setViewing(a)}>
            View
          </KitButton>
        </div>
      ),
    },
  ];

  return (
    <div className={styles.stack}>
      <div className={styles.actions}>
        {seed ? (
          <KitButton onClick={() => setEditing({ action: null })}>
            <Plus size={16} aria-hidden /> Add a follow-up
          </KitButton>
        ) : null}
      </div>
      {source ? null : <KitTabs tabs={SHOWN} value={shown} onChange={setShown} />}
      <KitTable
        columns={columns}
        rows={list.data ?? []}
        state={{ loading: list.loading, error: list.error }}
        empty={source ? 'No follow-ups yet.' : 'Nothing here.'}
      />
      {editing ? (
        <FollowUpForm
          editing={editing.action}
          seed={editing.action ? null : seed}
          isLead={isLead}
          people={people}
          onClose={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            void list.reload();
          }}
        />
      ) : null}
      {closing ? (
        <CloseFollowUp
          action={closing.action}
          status={closing.status}
          onClose={() => setClosing(null)}
          onClosed={() => {
            setClosing(null);
            void list.reload();
          }}
        />
      ) : null}
      {viewing ? <FollowUpView action={viewing} onClose={() => setViewing(null)} /> : null}
    </div>
  );
}

const CLOSE_TEXTS = {
  DONE: {
    title: 'Mark as done',
    label: 'What happened',
    placeholder: 'What was done, and what you noticed',
    save: 'Mark done',
    toast: 'Marked done',
  },
  DROPPED: {
    title: 'Drop this follow-up',
    label: 'Why it is being dropped',
    placeholder: 'No longer needed because…',
    save: 'Drop it',
    toast: 'Follow-up dropped',
  },
};

function CloseFollowUp({
  action,
  status,
  onClose,
  onClosed,
}: {
  action: QualityAction;
  status: 'DONE' | 'DROPPED';
  onClose: () => void;
  onClosed: () => void;
}) {
  const send = useToastedMutation();
  const [outcome, setOutcome] = useState('');
  const [saving, setSaving] = useState(false);
  const texts = CLOSE_TEXTS[status];
  const save = async () => {
    setSaving(true);
    const done = await send(
      CLOSE_QUALITY_ACTION,
      { id: action.id, status, outcome: outcome.trim() },
      texts.toast,
    );
    setSaving(false);
    if (done) onClosed();
  };
  return (
    <KitModal
      title={texts.title}
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel={texts.save}
      canSave={status === 'DONE' || !!outcome.trim()}
    >
      <p className={styles.muted}>{action.title}</p>
      <KitField label={texts.label}>
        <KitTextArea
          value={outcome}
          placeholder={texts.placeholder}
          onChange={(e) => setOutcome(e.target.value)}
        />
      </KitField>
    </KitModal>
  );
}

function FollowUpView({ action: a, onClose }: { action: QualityAction; onClose: () => void }) {
  const closedBy = [a.closedByName, a.closedAt ? formatDate(a.closedAt) : '']
    .filter(Boolean)
    .join(', ');
  return (
    <KitModal title={a.title} onClose={onClose}>
      <div className={styles.stack}>
        <p className={styles.muted}>
          {FOLLOW_UP_LABELS[a.status][0]} · for {a.ownerName} · added by {a.createdByName} · look
          again on {formatDate(a.reviewDate)}
        </p>
        {a.contextLabel ? <p>About {a.contextLabel}</p> : null}
        {a.detail ? <RenderHTML text={a.detail} /> : null}
        {a.outcome ? (
          <>
            <h3 className={styles.subhead}>
              {a.status === 'DROPPED' ? 'Why it was dropped' : 'What happened'}
            </h3>
            <p>
              {a.outcome}
              {closedBy ? ` (${closedBy})` : ''}
            </p>
          </>
        ) : null}
      </div>
    </KitModal>
  );
}
