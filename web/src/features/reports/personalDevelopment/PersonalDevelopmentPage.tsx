// "Personal Development": the class teacher rates each student's affective areas, psychomotor
// and cognitive skills and extracurricular activities, often for several students at once, and
// adjusts one student's attendance and behavioural note. All of it is kept on the students'
// terminal reports of the term, read from and saved to the server.
import { counted } from '@tvh/common/naming/counted';
import { RotateCcw, Save } from 'lucide-react';
import { useMemo, useState } from 'react';
import { useTeacherClass } from '@/ui/classArea';
import { useFirstDownloadState } from '@/ui/data/useFirstDownload';
import { KitButton, KitPage } from '@/ui/kit';
import { classLabel } from '@tvh/common/naming/classLabel';
import { titleCase } from '@tvh/common/naming/textCase';
import { TRAIT_COUNT } from '@tvh/common/reportRatings/ratingTraits';
import { schoolDaysOf } from '@tvh/common/reports/terminalCardModel';
import { AttendanceEditor } from './AttendanceEditor';
import { BehaviouralNoteEditor } from './BehaviouralNoteEditor';
import { RatingGrid } from './RatingGrid';
import {
  applyValue,
  isChanged,
  ratedCount,
  ratingStateOf,
  type FieldGroup,
  type RatedReport,
} from './ratingState';
import { StudentRatingList, type ListFilter, type RollEntry } from './StudentRatingList';
import { usePersonalDevelopment } from './usePersonalDevelopment';
import styles from './PersonalDevelopment.module.css';

type Loose = Record<string, unknown>;
const obj = (v: unknown): Loose => (v && typeof v === 'object' ? (v as Loose) : {});
const text = (v: unknown) => (v === null || v === undefined ? '' : String(v).trim());
const plain = (s: string) =>
  s
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase();

/** Everything is read and the school names no current term: nothing to wait for. */
export const NO_CURRENT_TERM =
  'There is no current term, so there are no reports to rate. Set the current term of the academic session first.';

export function PersonalDevelopmentPage() {
  const cls = useTeacherClass();
  const termId = cls.term?.id ?? null;
  // The term comes with the school's record and its session: until those are downloaded, a
  // missing term is one still on its way.
  const termDownload = useFirstDownloadState('schools', 'sessions', 'terms');
  const pd = usePersonalDevelopment(cls.classSectionId, termId);
  const [search, setSearch] = useState('');
  const [filter, setFilter] = useState<ListFilter>('ALL');
  const [ticked, setTicked] = useState<ReadonlySet<string>>(new Set());

  const byStudent = useMemo(
    () => new Map(pd.working.map((r) => [text(obj(r.student).id), r])),
    [pd.working],
  );
  const roll = useMemo(
    (): RollEntry[] =>
      cls.students
        .map((s) => {
          const report = byStudent.get(text(s.id)) ?? null;
          return {
            id: text(s.id),
            firstName: text(s.firstName),
            lastName: text(s.lastName),
            report,
            state: ratingStateOf(report),
            unsaved: !!report && isChanged(pd.saved.get(report.id), report),
          };
        })
        .sort((a, b) =>
          `${a.firstName} ${a.lastName}`.localeCompare(`${b.firstName} ${b.lastName}`, undefined, {
            sensitivity: 'base',
          }),
        ),
    [cls.students, byStudent, pd.saved],
  );
  const counts = useMemo(() => {
    const c: Record<ListFilter, number> = {
      ALL: roll.length,
      NOT_RATED: 0,
      PARTLY_RATED: 0,
      RATED: 0,
    };
    for (const e of roll) if (e.state !== 'none') c[e.state] += 1;
    return c;
  }, [roll]);
  const shown = roll
    .filter((e) => filter === 'ALL' || e.state === filter)
    .filter((e) => plain(`${e.firstName} ${e.lastName}`).includes(plain(search.trim())));
  const tickedReports = pd.working.filter((r) => ticked.has(r.id));

  const tick = (id: string, on: boolean) =>
    setTicked((before) => {
      const next = new Set(before);
      if (on) next.add(id);
      else next.delete(id);
      return next;
    });
  const choose = (group: FieldGroup, key: string, value: unknown) =>
    pd.setWorking((before) => applyValue(before, ticked, group, key, value));
  const editOne = (report: RatedReport, field: string, value: unknown) =>
    pd.setWorking((before) =>
      before.map((r) => (r.id === report.id ? { ...r, [field]: value } : r)),
    );

  const section = cls.classSection;
  const className = text(obj(section?.class).name);
  const title = `Personal Development${
    className ? ` · ${classLabel(className, section?.section, { spelled: true })}` : ''
  }`;
  const dirty = pd.changed.length;

  let body;
  if (!cls.term && (cls.loading || !termDownload.settled || termDownload.downloading))
    body = <p className={styles.muted}>Term details aren't loaded yet. Wait for sync to finish.</p>;
  else if (!cls.term) body = <p className={styles.muted}>{NO_CURRENT_TERM}</p>;
  else if (pd.loading) body = <p className={styles.muted}>Loading terminal reports…</p>;
  else if (pd.error)
    body = (
      <p className={styles.error} role="alert">
        {pd.error}
      </p>
    );
  else if (!pd.working.length)
    body = (
      <p className={styles.muted}>
        No terminal reports for this class and term yet. Personal development is recorded on each
        student's terminal report, so generate the terminal reports first.
      </p>
    );
  else {
    const one = tickedReports.length === 1 ? tickedReports[0] : null;
    const oneEntry = one ? roll.find((e) => e.report?.id === one.id) : null;
    body = (
      <div className={styles.layout}>
        <StudentRatingList
          shown={shown}
          counts={counts}
          filter={filter}
          onFilter={setFilter}
          search={search}
          onSearch={setSearch}
          ticked={ticked}
          onTick={tick}
          onTickAll={(on) =>
            setTicked(
              on ? new Set(shown.flatMap((e) => (e.report ? [e.report.id] : []))) : new Set(),
            )
          }
          onOnly={(id) => setTicked(new Set([id]))}
          onClear={() => setTicked(new Set())}
        />
        <section className={styles.pane} aria-label="Ratings">
          {!tickedReports.length ? (
            <div className={styles.pick}>
              <h3 className={styles.subhead}>Pick a student</h3>
              <p className={styles.muted}>
                Click a name to rate that student. Tick several to give them the same ratings; their
                attendance and remark are edited one student at a time.
              </p>
            </div>
          ) : (
            <>
              {one && oneEntry ? (
                <header className={styles.paneHead}>
                  <h3 className={styles.subhead}>
                    {`${titleCase(oneEntry.firstName)} ${titleCase(oneEntry.lastName)}`}
                  </h3>
                  <span
                    className={styles.muted}
                  >{`${ratedCount(one)} of ${TRAIT_COUNT} traits rated`}</span>
                </header>
              ) : (
                <header className={styles.paneHead}>
                  <h3 className={styles.subhead}>{counted(tickedReports.length, 'student')}</h3>
                  <span className={styles.muted}>
                    A rating you pick here is given to every ticked student. Blank means they
                    differ.
                  </span>
                </header>
              )}
              <RatingGrid ticked={tickedReports} onChoose={choose} disabled={pd.saving} />
              {one ? (
                <>
                  <AttendanceEditor
                    report={one}
                    schoolDays={schoolDaysOf(cls.term)}
                    onChange={(attendance) => editOne(one, 'attendance', attendance)}
                  />
                  <BehaviouralNoteEditor
                    note={text(obj(one.remarks).behavioralNote)}
                    onChange={(note) =>
                      editOne(one, 'remarks', { ...obj(one.remarks), behavioralNote: note || null })
                    }
                  />
                </>
              ) : null}
            </>
          )}
        </section>
      </div>
    );
  }

  return (
    <KitPage
      title={title}
      hint="Rate each student's conduct and skills for the term's report card. Tick several students to give them the same rating in one go."
      actions={
        pd.working.length ? (
          <>
            <KitButton kind="ghost" disabled={!dirty || pd.saving} onClick={pd.reset}>
              <RotateCcw size={16} aria-hidden /> Reset
            </KitButton>
            <KitButton busy={pd.saving} busyLabel="Saving…" onClick={() => void pd.save()}>
              <Save size={16} aria-hidden /> {dirty ? `Save ${dirty} changed` : 'Saved'}
            </KitButton>
          </>
        ) : null
      }
    >
      {body}
    </KitPage>
  );
}
