// Lesson observations: leads write them against the rubric and share them; the observed
// teacher reads what was shared and replies. Follow-ups hang from a shared observation.
import { Plus } from 'lucide-react';
import { useState } from 'react';
import {
  DELETE_LESSON_OBSERVATION,
  LESSON_OBSERVATIONS,
  OBSERVATION_RUBRIC,
  REPLY_TO_LESSON_OBSERVATION,
} from '../api/teachingQualityDocuments';
import {
  confirmAction,
  KitBadge,
  KitButton,
  KitField,
  KitModal,
  KitTable,
  KitTextArea,
  type KitColumn,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import type { LessonObservationsVariables } from '@/sync/answers.generated';
import { nameText } from '@tvh/common/naming/personName';
import { RenderHTML } from '@/ui/richtext';
import { useServerAnswer } from '../hooks/useServerAnswer';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import {
  lessonLine,
  observationSeed,
  type CoverageRow,
  type LessonObservation,
  type ObservationRubric,
} from '../quality/trackerModel';
import type { QualityPerson } from './FollowUpForm';
import { ObservationForm } from './ObservationForm';
import { DataNotes } from './QualityParts';
import { QualityFollowUps } from './QualityFollowUps';
import styles from './TeachingQuality.module.css';

// Every observation the reader may see: the server keeps to what each reader is shown.
const ALL_OBSERVATIONS: LessonObservationsVariables = {};

function StatusBadge({ o }: { o: LessonObservation }) {
  if (o.status !== 'SHARED') return <KitBadge tone="warn">Draft</KitBadge>;
  return o.teacherReply ? <KitBadge tone="ok">Replied</KitBadge> : <KitBadge>Shared</KitBadge>;
}

export function QualityObservations({
  isLead,
  people,
  rows,
}: {
  isLead: boolean;
  people: readonly QualityPerson[];
  rows: readonly CoverageRow[];
}) {
  const send = useToastedMutation();
  const list = useServerAnswer(LESSON_OBSERVATIONS, ALL_OBSERVATIONS);
  const rubric = useServerAnswer<ObservationRubric>(OBSERVATION_RUBRIC, isLead ? {} : null);
  const [editing, setEditing] = useState<{ o: LessonObservation | null } | null>(null);
  const [viewing, setViewing] = useState<LessonObservation | null>(null);

  const remove = async (o: LessonObservation) => {
    if (!(await confirmAction('Delete this draft?', { confirmLabel: 'Delete' }))) return;
    const done = await send(DELETE_LESSON_OBSERVATION, { id: o.id }, 'Draft deleted');
    if (done) await list.reload();
  };

  const columns: KitColumn<LessonObservation>[] = [
    { head: 'Lesson', cell: (o) => formatDate(o.date) },
    {
      head: 'Teacher',
      cell: (o) => (
        <>
          {o.aboutMe ? 'You' : nameText(o.teacherName)}
          <div className={styles.sub}>{lessonLine(o)}</div>
        </>
      ),
    },
    { head: 'Observed by', cell: (o) => nameText(o.observerName) },
    { head: 'Status', cell: (o) => <StatusBadge o={o} /> },
    {
      // The kit's action column: the row's buttons stay on one line at its end.
      head: '',
      cell: (o) => (
        <div className={styles.actions}>
          <KitButton kind="ghost" onClick={() => setViewing(o)}>
            Open
          </KitButton>
          {o.canEdit ? (
            <KitButton kind="ghost" onClick={() => setEditing({ o })}>
              Edit
            </KitButton>
          ) : null}
          {o.canDelete ? (
            <KitButton kind="ghost" onClick={() => void remove(o)}>
              Delete
            </KitButton>
          ) : null}
        </div>
      ),
    },
  ];

  return (
    <div className={styles.stack}>
      {isLead ? (
        <div className={styles.actions}>
          <KitButton disabled={!rubric.data} onClick={() => setEditing({ o: null })}>
            <Plus size={16} aria-hidden /> New observation
          </KitButton>
        </div>
      ) : null}
      <KitTable
        columns={columns}
        rows={list.data ?? []}
        state={{ loading: list.loading, error: list.error }}
        empty={
          isLead
            ? 'No observations yet.'
            : 'No observation of your lessons has been shared with you.'
        }
      />
      {editing && rubric.data ? (
        <ObservationForm
          editing={editing.o}
          rubric={rubric.data}
          people={people}
          rows={rows}
          onClose={() => setEditing(null)}
          onSaved={() => {
            setEditing(null);
            void list.reload();
          }}
        />
      ) : null}
      {viewing ? (
        <ObservationView
          o={viewing}
          isLead={isLead}
          people={people}
          onReplied={(o) => {
            setViewing(o);
            void list.reload();
          }}
          onClose={() => setViewing(null)}
        />
      ) : null}
    </div>
  );
}

function ObservationView({
  o,
  isLead,
  people,
  onReplied,
  onClose,
}: {
  o: LessonObservation;
  isLead: boolean;
  people: readonly QualityPerson[];
  onReplied: (o: LessonObservation) => void;
  onClose: () => void;
}) {
  const send = useToastedMutation();
  const [reply, setReply] = useState(o.teacherReply ?? '');
  const [sending, setSending] = useState(false);
  const when = formatDate(o.date);
  const seen = o.ratings.filter((r) => r.level !== null || r.note);
  const shared = o.status === 'SHARED';

  const sendReply = async () => {
    setSending(true);
    const answer = await send(
      REPLY_TO_LESSON_OBSERVATION,
      { id: o.id, text: reply.trim() },
      'Reply saved',
    );
    setSending(false);
    if (answer) onReplied(answer.replyToLessonObservation);
  };

  return (
    <KitModal
      title={`Lesson of ${when}: ${o.aboutMe ? 'You' : nameText(o.teacherName)}`}
      onClose={onClose}
    >
      <div className={styles.stack}>
        <p className={styles.muted}>
          {[lessonLine(o), `observed by ${nameText(o.observerName)}`].filter(Boolean).join(' · ')}
          {shared ? ` · shared ${formatDate(o.sharedAt)}` : ' · draft, not shared'}
        </p>
        <h3 className={styles.subhead}>What was seen</h3>
        {seen.length ? (
          <ul className={styles.weeks}>
            {seen.map((r) => (
              <li key={r.key} className={styles.week}>
                <div className={styles.weekHead}>
                  <strong>{r.label}</strong>
                  {r.levelLabel ? <KitBadge tone="info">{r.levelLabel}</KitBadge> : null}
                </div>
                {r.note ? <span>{r.note}</span> : null}
              </li>
            ))}
          </ul>
        ) : (
          <p className={styles.muted}>No levels or notes were recorded.</p>
        )}
        {(
          [
            ['What went well', o.strengths],
            ['What to try next', o.toDevelop],
            ['Summary', o.summary],
          ] as const
        ).map(([label, html]) =>
          html ? (
            <div key={label} className={styles.stack}>
              <h3 className={styles.subhead}>{label}</h3>
              <RenderHTML text={html} />
            </div>
          ) : null,
        )}
        {shared ? (
          <>
            <h3 className={styles.subhead}>The teacher&apos;s reply</h3>
            {o.canReply ? (
              <>
                <KitField label="Your reply">
                  <KitTextArea
                    value={reply}
                    placeholder="Your view of the lesson, anything the observer could not have known, what you plan to try"
                    onChange={(e) => setReply(e.target.value)}
                  />
                </KitField>
                <div className={styles.actions}>
                  <KitButton
                    busy={sending}
                    disabled={!reply.trim()}
                    onClick={() => void sendReply()}
                  >
                    {o.teacherReply ? 'Update reply' : 'Send reply'}
                  </KitButton>
                </div>
              </>
            ) : (
              <p>{o.teacherReply || 'No reply yet.'}</p>
            )}
            <h3 className={styles.subhead}>Follow-ups</h3>
            <QualityFollowUps
              isLead={isLead}
              people={people}
              source={{ sourceKind: 'OBSERVATION', sourceId: o.id }}
              seed={isLead || o.aboutMe ? observationSeed(o, isLead, when) : null}
            />
          </>
        ) : null}
        <DataNotes notes={o.notes} />
      </div>
    </KitModal>
  );
}
