// "Teaching and Learning Quality": what each class was planned, marked as taught and tested on,
// term by term. Every figure and right is the server's; the page only shows them and records
// week marks and topic links. Online only.
import { useState } from 'react';
import {
  MY_TEACHING_QUALITY_ACCESS,
  TEACHING_COVERAGE,
  TEACHING_QUALITY_PEOPLE,
} from '../api/teachingQualityDocuments';
import { KitField, KitPage, KitRow, KitSelect, KitTabs } from '@/ui/kit';
import { FollowUpForm } from '../components/FollowUpForm';
import { ObservationRubricEditor } from '../components/ObservationRubricEditor';
import { QualityCoverage } from '../components/QualityCoverage';
import { QualityFollowUps } from '../components/QualityFollowUps';
import { QualityObservations } from '../components/QualityObservations';
import { QualityTopics } from '../components/QualityTopics';
import { useServerAnswer } from '../hooks/useServerAnswer';
import {
  sessionsOf,
  termLabel,
  termOfSession,
  type FollowUpSeed,
  type RowChoice,
  type TeachingCoverage,
} from '../quality/trackerModel';
import styles from '../components/TeachingQuality.module.css';

type Tab = 'coverage' | 'topics' | 'observations' | 'follow-ups' | 'rubric';

const HINT =
  'What was planned, what was taught, what was tested and what students showed they understood, class by class. Needs an internet connection.';

export function TeachingQualityTracker() {
  const access = useServerAnswer(MY_TEACHING_QUALITY_ACCESS, {});
  let body;
  if (access.error)
    body = (
      <p className={styles.alert} role="alert">
        {access.error}
      </p>
    );
  else if (!access.data) body = <p className={styles.muted}>Loading…</p>;
  else if (!access.data.canOpen)
    body = (
      <p className={styles.muted}>
        This is for teachers and for staff your school&apos;s admin has asked to look after academic
        quality.
      </p>
    );
  else body = <Tracker isLead={access.data.isLead} />;
  return (
    <KitPage title="Teaching and Learning Quality" hint={HINT}>
      {body}
    </KitPage>
  );
}

function Tracker({ isLead }: { isLead: boolean }) {
  const [termId, setTermId] = useState<string | null>(null);
  const [seed, setSeed] = useState<FollowUpSeed | null>(null);
  const people = useServerAnswer(TEACHING_QUALITY_PEOPLE, {});
  const [tab, setTab] = useState<Tab>('coverage');
  const [choice, setChoice] = useState<RowChoice | null>(null);
  const coverage = useServerAnswer<TeachingCoverage>(TEACHING_COVERAGE, termId ? { termId } : {});
  const data = coverage.data;
  const shownTerm = termId ?? data?.termId ?? null;
  const terms = data?.terms ?? [];
  const sessionId = terms.find((t) => t.id === shownTerm)?.sessionId ?? '';

  const chooseTerm = (next: string | null) => {
    if (!next || next === shownTerm) return;
    setTermId(next);
    // Another term has other classes and subjects: the topic choice would not be one of them.
    setChoice(null);
  };
  const tabs: ReadonlyArray<readonly [Tab, string]> = [
    ['coverage', 'Coverage'],
    ['topics', 'Results by topic'],
    ['observations', isLead ? 'Observations' : 'Observations of my lessons'],
    ['follow-ups', 'Follow-ups'],
    ...(isLead ? [['rubric', 'Observation rubric'] as const] : []),
  ];
  const rows = data?.rows ?? [];
  const peopleList = people.data ?? [];

  return (
    <div className={styles.stack}>
      {terms.length > 0 ? (
        <KitRow>
          <KitField label="Session">
            <KitSelect
              value={sessionId}
              options={sessionsOf(terms)}
              onChange={(e) => chooseTerm(termOfSession(terms, e.target.value))}
            />
          </KitField>
          <KitField label="Term">
            <KitSelect
              value={shownTerm ?? ''}
              options={terms
                .filter((t) => t.sessionId === sessionId)
                .map((t) => [t.id, termLabel(t)])}
              onChange={(e) => chooseTerm(e.target.value)}
            />
          </KitField>
        </KitRow>
      ) : null}
      <KitTabs tabs={tabs} value={tab} onChange={setTab} />
      {tab === 'coverage' ? (
        <QualityCoverage
          coverage={coverage}
          termId={shownTerm}
          onTopics={(row) => {
            setChoice(row);
            setTab('topics');
          }}
        />
      ) : null}
      {tab === 'topics' ? (
        <QualityTopics
          rows={rows}
          termId={shownTerm}
          choice={choice}
          onChoose={setChoice}
          onFollowUp={setSeed}
        />
      ) : null}
      {tab === 'observations' ? (
        <QualityObservations isLead={isLead} people={peopleList} rows={rows} />
      ) : null}
      {tab === 'follow-ups' ? (
        <QualityFollowUps isLead={isLead} people={peopleList} seed={{ sourceKind: 'GENERAL' }} />
      ) : null}
      {tab === 'rubric' && isLead ? <ObservationRubricEditor /> : null}
      {seed ? (
        <FollowUpForm
          editing={null}
          seed={seed}
          isLead={isLead}
          people={peopleList}
          onClose={() => setSeed(null)}
          onSaved={() => setSeed(null)}
        />
      ) : null}
    </div>
  );
}
