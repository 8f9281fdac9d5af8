// "Curriculum Library": the school's topics, filtered and reviewed, with additions one at a
// time, in bulk, or from the national curriculum.
import { counted } from '@tvh/common/naming/counted';
import { useMemo, useState } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import {
  KitBadge,
  KitButton,
  KitField,
  KitInput,
  KitPage,
  KitSelect,
  useNotify,
  type KitBadgeTone,
  type KitOption,
} from '@/ui/kit';
import { useAppSelector } from '@/ui/store/hooks';
import { BulkImportDialog } from '../components/BulkImportDialog';
import { useCurriculumLibrary, type TopicFilter } from '../hooks/useCurriculumLibrary';
import styles from '../components/Scheme.module.css';

type Row = Record<string, unknown>;

const STATUS: Record<string, [string, KitBadgeTone]> = {
  PENDING_REVIEW: ['Pending', 'warn'],
  APPROVED: ['Approved', 'ok'],
  REJECTED: ['Rejected', 'bad'],
};

const messageOf = (err: unknown, fallback: string) =>
  err instanceof Error && err.message ? err.message : fallback;

/** A subject and class grade picked together, for the import and add forms. */
function useSubjectGrade() {
  const [subject, setSubject] = useState('');
  const [grade, setGrade] = useState('');
  return { subject, setSubject, grade, setGrade };
}

function SubjectGradeFields({
  subjectLabel,
  pick,
  subjects,
  grades,
}: {
  subjectLabel: string;
  pick: ReturnType<typeof useSubjectGrade>;
  subjects: KitOption[];
  grades: KitOption[];
}) {
  return (
    <>
      <KitField label={subjectLabel}>
        <KitSelect
          value={pick.subject}
          placeholder="Select subject"
          options={subjects}
          onChange={(e) => pick.setSubject(e.target.value)}
        />
      </KitField>
      <KitField label="Class">
        <KitSelect
          value={pick.grade}
          placeholder="Select class"
          options={grades}
          onChange={(e) => pick.setGrade(e.target.value)}
        />
      </KitField>
    </>
  );
}

export function AdminCurriculumLibrary({ subjects: given }: { subjects?: Row[] } = {}) {
  const notify = useNotify();
  const school = useAppSelector((state) => state.school.school as Row | null);
  const schoolId = typeof school?.id === 'string' ? school.id : null;
  const stored = useLoadFromDB<Row>({ store: 'subjects', pageSize: 500, enabled: !given });
  const subjectRows = given ?? stored.items;
  const subjectOptions: KitOption[] = subjectRows.map(
    (s) => [String(s.id), String(s.name ?? '')] as const,
  );
  const classNames = useMemo(() => {
    const system = school?.educationSystem as Row | null | undefined;
    return (Array.isArray(system?.classes) ? system.classes : []).map(String);
  }, [school]);
  const gradeOptions: KitOption[] = classNames.map((name, i) => [i, name] as const);
  const subjectName = (id: string) => String(subjectRows.find((s) => s.id === id)?.name ?? '');

  const [filter, setFilter] = useState<TopicFilter>({
    status: '',
    subject: '',
    classGrade: '',
    search: '',
  });
  const lib = useCurriculumLibrary(schoolId, filter);
  const national = useSubjectGrade();
  const [importing, setImporting] = useState(false);
  const add = useSubjectGrade();
  const [title, setTitle] = useState('');
  const [objective, setObjective] = useState('');
  const [adding, setAdding] = useState(false);
  const [bulkOpen, setBulkOpen] = useState(false);

  const importNational = async () => {
    const subject = subjectName(national.subject);
    const cls = classNames[Number(national.grade)] ?? '';
    setImporting(true);
    try {
      const added = await lib.importNational({
        subject: national.subject,
        classGrade: Number(national.grade),
        classLabel: cls,
        subjectName: subject,
      });
      if (added.length)
        notify(
          'success',
          `${added.length} topics from the national curriculum are now in your library for ${subject} — ${cls}.`,
        );
      else
        notify(
          'info',
          `No national curriculum found for ${subject} — ${cls}. Use Bulk Import (CSV) instead.`,
        );
    } catch (err) {
      notify('error', messageOf(err, 'Could not import the national curriculum.'));
    } finally {
      setImporting(false);
    }
  };

  const canAdd = !!add.subject && add.grade !== '' && title.trim() !== '' && !adding;
  const addTopic = async () => {
    if (!canAdd) return;
    setAdding(true);
    try {
      await lib.addTopic({ subject: add.subject, classGrade: Number(add.grade), title, objective });
      notify('success', `Added "${title.trim()}".`);
      setTitle('');
      setObjective('');
    } catch (err) {
      notify('error', messageOf(err, 'Could not add the topic.'));
    } finally {
      setAdding(false);
    }
  };

  const setKey = (key: keyof TopicFilter) => (e: { target: { value: string } }) =>
    setFilter((f) => ({ ...f, [key]: e.target.value }));

  let list;
  if (lib.loading && lib.topics.length === 0)
    list = <p className={styles.muted}>Loading topics…</p>;
  else if (lib.error && lib.topics.length === 0) list = <p className={styles.alert}>{lib.error}</p>;
  else if (lib.topics.length === 0)
    list = <p className={styles.muted}>No curriculum topics match the current filters.</p>;
  else
    list = (
      <div className={styles.rows} aria-busy={lib.loading}>
        {lib.loading ? <p className={styles.muted}>Updating topics…</p> : null}
        <ul className={styles.list} aria-label="Topics">
          {lib.topics.map((t) => {
            const [label, tone] = STATUS[String(t.status)] ?? [String(t.status), 'muted'];
            const by = t.contributedBy as { firstName?: string; lastName?: string } | null;
            const uses = Number(t.usageCount ?? 0);
            const grade = t.classGradeName
              ? String(t.classGradeName)
              : `Grade ${String(t.classGrade)}`;
            return (
              <li key={String(t.id)} className={styles.panel} aria-label={String(t.title)}>
                <div className={styles.headRow}>
                  <span className={styles.badges}>
                    <strong>{String(t.title)}</strong>
                    <KitBadge tone={tone}>{label}</KitBadge>
                  </span>
                  {t.status === 'PENDING_REVIEW' ? (
                    <span className={styles.badges}>
                      {(['Approve', 'Reject'] as const).map((action) => (
                        <KitButton
                          key={action}
                          kind={action === 'Approve' ? 'primary' : 'danger'}
                          disabled={lib.reviewing !== null}
                          onClick={() =>
                            void lib.review(String(t.id), action === 'Approve').then((failure) => {
                              if (failure) notify('error', failure);
                            })
                          }
                        >
                          {action}
                        </KitButton>
                      ))}
                    </span>
                  ) : null}
                </div>
                <span className={styles.muted}>
                  {String((t.subject as Row | null)?.name ?? '')} · {grade}
                  {by ? ` · By ${by.firstName ?? ''} ${by.lastName ?? ''}`.trimEnd() : ''}
                  {uses > 0 ? ` · ${counted(uses, 'use')}` : ''}
                </span>
                {t.objective ? <span>{String(t.objective)}</span> : null}
              </li>
            );
          })}
        </ul>
      </div>
    );

  return (
    <KitPage
      title="Curriculum Library"
      actions={
        <KitButton kind="ghost" onClick={() => setBulkOpen(true)}>
          Bulk Import (CSV)
        </KitButton>
      }
    >
      <div className={styles.page}>
        <section className={styles.panel} aria-label="Import national curriculum">
          <div className={styles.pickerRow}>
            <SubjectGradeFields
              subjectLabel="Import national curriculum — subject"
              pick={national}
              subjects={subjectOptions}
              grades={gradeOptions}
            />
            <span />
            <KitButton
              busy={importing}
              disabled={!national.subject || national.grade === ''}
              onClick={() => void importNational()}
              busyLabel="Importing…"
            >
              Import
            </KitButton>
          </div>
        </section>
        <section className={styles.panel} aria-label="Add a topic">
          <div className={styles.pickerRow}>
            <SubjectGradeFields
              subjectLabel="Add a topic — subject"
              pick={add}
              subjects={subjectOptions}
              grades={gradeOptions}
            />
            <KitField label="Topic title">
              <KitInput
                value={title}
                placeholder="e.g. Fractions"
                onChange={(e) => setTitle(e.target.value)}
                onKeyDown={(e) => {
                  if (e.key === 'Enter') void addTopic();
                }}
              />
            </KitField>
            <KitButton disabled={!canAdd} onClick={() => void addTopic()}>
              {adding ? 'Adding…' : 'Add Topic'}
            </KitButton>
          </div>
          <KitField label="Objective (optional)">
            <KitInput value={objective} onChange={(e) => setObjective(e.target.value)} />
          </KitField>
        </section>
        <section className={styles.panel} aria-label="Topics">
          <div className={styles.filterRow}>
            <KitField label="Status">
              <KitSelect
                value={filter.status}
                placeholder="All statuses"
                options={[
                  ['PENDING_REVIEW', 'Pending review'],
                  ['APPROVED', 'Approved'],
                  ['REJECTED', 'Rejected'],
                ]}
                onChange={setKey('status')}
              />
            </KitField>
            <KitField label="Subject">
              <KitSelect
                value={filter.subject}
                placeholder="All subjects"
                options={subjectOptions}
                onChange={setKey('subject')}
              />
            </KitField>
            <KitField label="Grade">
              <KitSelect
                value={filter.classGrade}
                placeholder="All grades"
                options={gradeOptions}
                onChange={setKey('classGrade')}
              />
            </KitField>
            <KitField label="Search">
              <KitInput
                type="search"
                value={filter.search}
                placeholder="Title or objective…"
                onChange={setKey('search')}
              />
            </KitField>
          </div>
          {list}
        </section>
      </div>
      {bulkOpen ? (
        <BulkImportDialog
          subjects={subjectOptions}
          grades={gradeOptions}
          onClose={() => setBulkOpen(false)}
          onImport={async (t) => {
            try {
              await lib.bulkImport(t);
              return true;
            } catch (err) {
              notify('error', messageOf(err, 'Could not import the topics.'));
              return false;
            }
          }}
        />
      ) : null}
    </KitPage>
  );
}
