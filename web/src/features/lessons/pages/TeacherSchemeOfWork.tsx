// "Scheme of Work": the teacher picks a subject, class and term, and plans its weeks with the
// subject's other teachers, online or offline, then signs off.
import { useState } from 'react';
import { KitButton, KitPage } from '@/ui/kit';
import { SchemeHeader } from '../components/SchemeHeader';
import { SchemePicker } from '../components/SchemePicker';
import { WeekEditor } from '../components/WeekEditor';
import { WeekGrid } from '../components/WeekGrid';
import { useTeacherSchemeOfWork } from '../hooks/useTeacherSchemeOfWork';
import {
  isConflict,
  openRevisionNotes,
  revisionBannerTitle,
  signOffButton,
  type SchemeWeek,
} from '../scheme/schemeModel';
import styles from '../components/Scheme.module.css';

export function TeacherSchemeOfWork() {
  const s = useTeacherSchemeOfWork();
  const [openWeekId, setOpenWeekId] = useState<string | null>(null);
  const scheme = s.activeScheme;
  const notes = openRevisionNotes(scheme);
  const openWeek = s.weeks.find((w) => w.id === openWeekId) ?? null;
  const subject = scheme?.subject?.id ?? null;
  const grade = scheme?.classGrade;
  const canSearch = !!subject && grade !== undefined && grade !== null;
  const flagged = (w: SchemeWeek) =>
    isConflict(w) || notes.some((n) => Number(n.week) === w.weekNumber);

  return (
    <KitPage title="Scheme of Work">
      <SchemePicker
        options={s}
        online={s.isOnline}
        opening={s.resolvingScheme}
        onOpen={(key) => {
          setOpenWeekId(null);
          void s.openSchemeOfWork(key);
        }}
      />
      {s.schemeError ? <p className={styles.alert}>{s.schemeError}</p> : null}
      {scheme ? (
        <>
          <SchemeHeader
            scheme={scheme}
            pending={s.pendingOfflineCount}
            signOff={signOffButton(scheme, s.teacherId, {
              online: s.isOnline,
              signingOff: s.signingOff,
            })}
            onSignOff={() => void s.signOffSchemeOfWork()}
          />
          {notes.length ? (
            <div className={styles.notice}>
              <strong>{revisionBannerTitle(notes)}</strong>
              {notes.map((n) => (
                <p key={n.id} className={styles.muted}>
                  Week {n.week}: {n.comment}
                </p>
              ))}
            </div>
          ) : null}
          {s.isOnline && s.isSchemeEmpty ? (
            <div className={styles.info}>
              <span>
                This scheme is empty — apply the national curriculum&apos;s topics for this
                subject/class/term as a starting point, if one exists.
              </span>
              <KitButton
                disabled={s.applyingNationalTemplate}
                onClick={() => void s.applyNationalTemplate()}
              >
                {s.applyingNationalTemplate ? 'Checking…' : 'Apply National Curriculum Template'}
              </KitButton>
            </div>
          ) : null}
          {s.weeksLoading ? (
            <p className={styles.muted}>Loading weeks…</p>
          ) : s.weeks.length === 0 ? (
            <p className={styles.muted}>No weeks found for this term.</p>
          ) : (
            <WeekGrid
              weeks={s.weeks}
              editable={s.isWeekEditable}
              flagged={flagged}
              queue={s.weekEditStatus}
              onOpen={(w) => setOpenWeekId(w.id)}
              onDiscard={(id) => void s.discardFailedWeekEdits(id)}
            />
          )}
        </>
      ) : null}
      {openWeek && scheme ? (
        <WeekEditor
          key={openWeek.id}
          week={openWeek}
          editable={s.isWeekEditable(openWeek)}
          online={s.isOnline}
          saving={s.savingWeek}
          me={s.teacherId}
          canSearch={canSearch}
          searchTopics={(text) =>
            s.fetchTopics({ subject: subject ?? '', classGrade: Number(grade), search: text })
          }
          createTopic={(title) =>
            s.createTopic({
              school: scheme.school?.id ?? s.schoolId,
              subject: subject ?? '',
              classGrade: Number(grade),
              title,
            })
          }
          acquireLock={s.acquireLock}
          releaseLock={s.releaseLock}
          onSave={(form, base) => s.saveWeek(openWeek, form, base)}
          onClose={() => setOpenWeekId(null)}
        />
      ) : null}
    </KitPage>
  );
}
