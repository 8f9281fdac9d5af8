// "Results by topic": for one class and subject, which questions tested each topic, how the
// class scored, and what the records show; with the topic's detail and the questions that
// still need a topic.
import { Link2, Plus } from 'lucide-react';
import { useState } from 'react';
import {
  LINK_QUESTION_TOPIC,
  QUESTIONS_WITHOUT_TOPIC,
  TOPIC_EVIDENCE,
  TOPIC_EVIDENCE_DETAIL,
} from '../api/teachingQualityDocuments';
import {
  KitBadge,
  KitButton,
  KitField,
  KitModal,
  KitSelect,
  KitTable,
  type KitColumn,
} from '@/ui/kit';
import { formatDate } from '@tvh/common/dates/formatDate';
import { sentenceCase } from '@tvh/common/naming/textCase';
import { counted } from '@tvh/common/naming/counted';
import type { LinkQuestionTopicVariables } from '@/sync/answers.generated';
import { useServerAnswer } from '../hooks/useServerAnswer';
import { useToastedMutation } from '@/ui/data/useServerMutation';
import {
  LINK_LABELS,
  percentText,
  rowLabel,
  signalTone,
  type CoverageRow,
  type FollowUpSeed,
  type RowChoice,
  type TopicEvidence,
  type TopicEvidenceAnswer,
} from '../quality/trackerModel';
import { DataNotes, TaughtBadge } from './QualityParts';
import styles from './TeachingQuality.module.css';

type Scope = { termId: string; classSectionId: string; subjectId: string };

export function QualityTopics({
  rows,
  termId,
  choice,
  onChoose,
  onFollowUp,
}: {
  rows: readonly CoverageRow[];
  termId: string | null;
  choice: RowChoice | null;
  onChoose: (choice: RowChoice | null) => void;
  onFollowUp: (seed: FollowUpSeed) => void;
}) {
  const options = rows.map((r) => [r.id, rowLabel(r)] as const);
  const chosenId = choice ? `${choice.classSectionId}:${choice.subjectId}` : '';
  const scope =
    choice && termId
      ? { termId, classSectionId: choice.classSectionId, subjectId: choice.subjectId }
      : null;
  return (
    <div className={styles.stack}>
      <KitField label="Class and subject">
        <KitSelect
          value={rows.some((r) => r.id === chosenId) ? chosenId : ''}
          placeholder="Choose a class and subject"
          options={options}
          onChange={(e) => {
            const row = rows.find((r) => r.id === e.target.value);
            onChoose(
              row
                ? {
                    classSectionId: row.classSectionId,
                    subjectId: row.subjectId,
                    label: rowLabel(row),
                  }
                : null,
            );
          }}
        />
      </KitField>
      {scope ? (
        <TopicTable key={JSON.stringify(scope)} scope={scope} onFollowUp={onFollowUp} />
      ) : (
        <p className={styles.muted}>Choose a class and subject to see its topics.</p>
      )}
    </div>
  );
}

function TopicTable({
  scope,
  onFollowUp,
}: {
  scope: Scope;
  onFollowUp: (seed: FollowUpSeed) => void;
}) {
  const evidence = useServerAnswer<TopicEvidenceAnswer>(TOPIC_EVIDENCE, scope);
  const [open, setOpen] = useState<TopicEvidence | null>(null);
  const [linking, setLinking] = useState(false);
  const data = evidence.data;
  const columns: KitColumn<TopicEvidence>[] = [
    {
      head: 'Topic',
      cell: (t) => (
        <>
          <button type="button" className={styles.linkButton} onClick={() => setOpen(t)}>
            {t.title}
          </button>
          <div className={styles.sub}>
            {t.weeks.length ? `Week ${t.weeks.join(', ')}` : "Not in this term's scheme"}
          </div>
        </>
      ),
    },
    {
      head: 'Taught',
      cell: (t) => (
        <>
          <TaughtBadge state={t.taught} />
          {t.taughtOn ? <div className={styles.sub}>{formatDate(t.taughtOn)}</div> : null}
        </>
      ),
    },
    {
      head: 'Tested',
      cell: (t) => (
        <>
          {counted(t.questions, 'question')}
          <div className={styles.sub}>{counted(t.studentsAssessed, 'student')}</div>
        </>
      ),
    },
    {
      head: 'Class scored',
      cell: (t) => (
        <>
          {percentText(t.classPercent)}
          {t.thin ? <div className={styles.sub}>Few marks</div> : null}
        </>
      ),
    },
    { head: 'Under half', cell: (t) => (t.studentsAssessed ? t.studentsBelow : '—') },
    {
      head: 'What the records show',
      cell: (t) => <KitBadge tone={signalTone(t.signal)}>{t.signalLabel}</KitBadge>,
    },
  ];
  return (
    <>
      {data ? <p className={styles.muted}>{data.howWorkedOut}</p> : null}
      {data && data.unlinkedQuestions > 0 ? (
        <div className={styles.warning} role="status">
          {counted(data.unlinkedQuestions, 'question')}{' '}
          {data.unlinkedQuestions === 1 ? 'has' : 'have'} no topic
          <KitButton kind="ghost" onClick={() => setLinking(true)}>
            <Link2 size={16} aria-hidden /> Link them
          </KitButton>
        </div>
      ) : null}
      <KitTable
        columns={columns}
        rows={data?.topics ?? []}
        rowKey="topicId"
        state={{ loading: evidence.loading, error: evidence.error }}
        empty="No topic is planned or tested for this class and subject this term."
      />
      <DataNotes notes={evidence.error ? [] : (data?.dataNotes ?? [])} />
      {open && data ? (
        <TopicDetail
          scope={scope}
          topic={open}
          classLabel={data.classLabel}
          onClose={() => setOpen(null)}
          onFollowUp={() => {
            setOpen(null);
            onFollowUp({
              sourceKind: 'TOPIC',
              classSectionId: scope.classSectionId,
              subjectId: scope.subjectId,
              topicId: open.topicId,
              about: `${data.classLabel} · ${data.subjectName} · ${open.title}`,
            });
          }}
        />
      ) : null}
      {linking ? (
        <LinkQuestions
          scope={scope}
          onClose={() => {
            setLinking(false);
            void evidence.reload();
          }}
        />
      ) : null}
    </>
  );
}

interface DetailAnswer {
  topic: TopicEvidence;
  questions: {
    sourceId: string;
    sourceLabel: string;
    questionId: string;
    text: string;
    type: string;
    points: number;
    answered: number;
    percent: number | null;
    linkedHow: string;
  }[];
  students: {
    id: string;
    name: string;
    scored: number;
    possible: number;
    percent: number | null;
    belowHalf: boolean;
  }[];
  notAssessed: string[];
  dataNotes: string[];
}

function TopicDetail({
  scope,
  topic,
  classLabel,
  onClose,
  onFollowUp,
}: {
  scope: Scope;
  topic: TopicEvidence;
  classLabel: string;
  onClose: () => void;
  onFollowUp: () => void;
}) {
  const detail = useServerAnswer<DetailAnswer>(TOPIC_EVIDENCE_DETAIL, {
    ...scope,
    topicId: topic.topicId,
  });
  const d = detail.data;
  const below = d ? d.students.filter((s) => s.belowHalf).length : 0;
  let body;
  if (detail.error)
    body = (
      <p className={styles.alert} role="alert">
        {detail.error}
      </p>
    );
  else if (!d) body = <p className={styles.muted}>Loading…</p>;
  else
    body = (
      <div className={styles.stack}>
        <p>
          <KitBadge tone={signalTone(d.topic.signal)}>{d.topic.signalLabel}</KitBadge>{' '}
          {d.topic.signalText}
        </p>
        <p>{d.topic.reading}</p>
        <h3 className={styles.subhead}>Questions that tested it</h3>
        <KitTable
          columns={[
            {
              head: 'Question',
              cell: (q) => (
                <>
                  {q.text || '(no text)'}
                  <div className={styles.sub}>
                    {q.sourceLabel} · {sentenceCase(q.type.replace(/_/g, ' '))} ·{' '}
                    {LINK_LABELS[q.linkedHow] ?? ''}
                  </div>
                </>
              ),
            },
            { head: 'Marks', cell: (q) => q.points },
            { head: 'Answered by', cell: (q) => q.answered },
            { head: 'Marks scored', cell: (q) => percentText(q.percent) },
          ]}
          rows={d.questions}
          rowKey={(q) => `${q.sourceId}:${q.questionId}`}
          empty="No question is linked to this topic."
        />
        <h3 className={styles.subhead}>Students{below ? `: ${below} scored under half` : ''}</h3>
        <KitTable
          columns={[
            { head: 'Student', cell: (s) => s.name },
            { head: 'Scored', cell: (s) => `${s.scored} of ${s.possible}` },
            { head: 'Percentage', cell: (s) => percentText(s.percent) },
            {
              head: 'Needs',
              cell: (s) =>
                s.belowHalf ? <KitBadge tone="warn">May need it explained again</KitBadge> : null,
            },
          ]}
          rows={d.students}
          empty="No student in this class has answered a question on this topic."
        />
        {d.notAssessed.length ? (
          <p className={styles.muted}>No answer on this topic from: {d.notAssessed.join(', ')}.</p>
        ) : null}
        <DataNotes notes={d.dataNotes} />
        <div className={styles.actions}>
          <KitButton onClick={onFollowUp}>
            <Plus size={16} aria-hidden /> Add a follow-up
          </KitButton>
        </div>
      </div>
    );
  return (
    <KitModal title={`${topic.title} · ${classLabel}`} onClose={onClose}>
      {body}
    </KitModal>
  );
}

interface UnlinkedAnswer {
  topics: { id: string; title: string }[];
  questions: {
    sourceKind: LinkQuestionTopicVariables['sourceKind'];
    sourceId: string;
    sourceLabel: string;
    questionId: string;
    text: string;
    topicText: string | null;
  }[];
}

function LinkQuestions({ scope, onClose }: { scope: Scope; onClose: () => void }) {
  const send = useToastedMutation();
  const unlinked = useServerAnswer<UnlinkedAnswer>(QUESTIONS_WITHOUT_TOPIC, scope);
  const [busy, setBusy] = useState(false);
  const d = unlinked.data;

  const link = async (q: UnlinkedAnswer['questions'][number], topicId: string) => {
    if (!topicId) return;
    setBusy(true);
    const done = await send(
      LINK_QUESTION_TOPIC,
      {
        sourceKind: q.sourceKind,
        sourceId: q.sourceId,
        questionId: q.questionId,
        topicId,
      },
      'Question linked',
    );
    setBusy(false);
    if (done) await unlinked.reload();
  };

  let body;
  if (unlinked.error)
    body = (
      <p className={styles.alert} role="alert">
        {unlinked.error}
      </p>
    );
  else if (!d) body = <p className={styles.muted}>Loading…</p>;
  else if (d.questions.length === 0)
    body = <p className={styles.muted}>Every answered question has a topic.</p>;
  else
    body = (
      <ul className={styles.weeks} aria-label="Questions with no topic">
        {d.questions.map((q) => (
          <li key={`${q.sourceId}:${q.questionId}`} className={styles.week}>
            <div>{q.text || '(no text)'}</div>
            <div className={styles.sub}>
              {q.sourceLabel}
              {q.topicText ? ` · its topic box says "${q.topicText}"` : ''}
            </div>
            <KitField label="Topic">
              <KitSelect
                value=""
                disabled={busy}
                placeholder="Choose a topic"
                options={d.topics.map((t) => [t.id, t.title] as const)}
                onChange={(e) => void link(q, e.target.value)}
              />
            </KitField>
          </li>
        ))}
      </ul>
    );
  return (
    <KitModal title="Questions with no topic" onClose={onClose}>
      <p className={styles.muted}>
        These were answered by this class but are not linked to a topic, so they are left out of
        every score. Choose the topic each one tests. Typing the topic&apos;s name in a
        question&apos;s Topic box when you write it links it without this step.
      </p>
      {body}
    </KitModal>
  );
}
