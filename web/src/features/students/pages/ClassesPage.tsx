// The administrator's Classes page: each class with its sections and class teachers. Changes
// go to the server only, so they wait for a connection.
import { useCallback, useMemo, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { DB } from '@/db';
import { Spinner } from '@/ui/components/Spinner';
import { useSyncEngine } from '@/ui/data/engineAccess';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { useFirstDownload } from '@/ui/data/useFirstDownload';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { confirmAction, KitBadge, KitButton, KitInput, useNotify } from '@/ui/kit';
import { Header } from '@/ui/listPage';
import { SectionCard } from '../components/SectionCard';
import {
  arrangeClasses,
  classTeacherOptions,
  editToast,
  ledSections,
  sectionEdit,
  studentsPerSection,
  type ClassEntry,
  type SectionEntry,
} from '../classSections';
import { ServerRefusal, useSectionChanges } from '../hooks/useSectionChanges';
import styles from './ClassesPage.module.css';

const OFFLINE_TEXT =
  "You're offline. Connect to the internet to add, edit or remove sections, or change a class teacher.";

const refusalText = (err: unknown, fallback: string) =>
  err instanceof ServerRefusal && err.message ? err.message : fallback;

export function ClassesPage() {
  const navigate = useNavigate();
  const notify = useNotify();
  const isOnline = useIsOnline();
  const engine = useSyncEngine();
  const changes = useSectionChanges();
  const classes = useLoadFromDB({ store: 'classes', pageSize: 1000 });
  const sections = useLoadFromDB({ store: 'class_sections_with_details', pageSize: 500 });
  const teachers = useLoadFromDB({ store: 'teachers', pageSize: 1000 });
  const students = useLoadFromDB({ store: 'students', pageSize: 10000 });
  const [progress, setProgress] = useState<string | null>(null);

  const arranged = useMemo(
    () => arrangeClasses(classes.items, sections.items, studentsPerSection(students.items)),
    [classes.items, sections.items, students.items],
  );
  const options = useMemo(() => classTeacherOptions(teachers.items), [teachers.items]);
  const led = useMemo(() => ledSections(arranged), [arranged]);

  const { reload: reloadSections } = sections;
  const { reload: reloadClasses } = classes;
  const { reload: reloadTeachers } = teachers;
  const refresh = useCallback(
    async (withTeachers: boolean) => {
      const synced = await engine.syncOne('class_sections').catch((err: unknown) => err);
      if (synced !== true) console.error('[Classes] class_sections sync failed:', synced);
      if (withTeachers) {
        const teachersSynced = await engine.syncOne('teachers').catch((err: unknown) => err);
        if (teachersSynced !== true)
          console.error('[Classes] teachers sync failed:', teachersSynced);
      }
      await Promise.all([
        reloadSections(),
        reloadClasses(),
        withTeachers ? reloadTeachers() : null,
      ]);
    },
    [engine, reloadSections, reloadClasses, reloadTeachers],
  );

  const run = async (line: string, work: () => Promise<void>) => {
    setProgress(line);
    try {
      await work();
    } finally {
      setProgress(null);
    }
  };

  const add = async (cls: ClassEntry, name: string) => {
    let added = false;
    await run('Adding section…', async () => {
      try {
        await changes.addSection(cls.id, name);
      } catch (err) {
        notify('error', refusalText(err, 'Could not add the section.'));
        return;
      }
      added = true;
      notify('success', `Section ${name} added to ${cls.name}`);
      await refresh(false);
    });
    return added;
  };

  const save = async (section: SectionEntry, name: string, teacherId: string | null) => {
    const edit = sectionEdit(section, name, teacherId);
    if (!edit.nameChanged && !edit.teacherChanged) return true;
    let renamed = false;
    if (edit.nameChanged) {
      setProgress('Renaming section…');
      try {
        await changes.renameSection(section.id, edit.newName);
        renamed = true;
      } catch (err) {
        setProgress(null);
        notify('error', refusalText(err, 'Could not rename the section.'));
        return false;
      }
    }
    if (edit.teacherChanged) {
      setProgress('Saving class teacher…');
      try {
        await changes.setClassTeacher(section.id, teacherId);
      } catch (err) {
        setProgress(null);
        notify('error', refusalText(err, 'Could not change the class teacher.'));
        if (renamed) await refresh(false);
        return false;
      }
    }
    setProgress(null);
    notify(
      'success',
      editToast(section.section, {
        renamedTo: edit.nameChanged ? edit.newName : undefined,
        teacherRemoved: edit.teacherChanged && !teacherId,
        teacherName: edit.teacherChanged
          ? (options.find((t) => t.id === teacherId)?.name ?? null)
          : null,
      }),
    );
    await refresh(edit.teacherChanged);
    return true;
  };

  const remove = async (cls: ClassEntry, section: SectionEntry) => {
    const sure = await confirmAction(
      `Remove section ${section.section}? ${cls.name} ${section.section} will be removed, along with its timetable and class-teacher assignment. Only a section with no students and no attendance, reports or assignments can be removed.`,
      { confirmLabel: 'Remove' },
    );
    if (!sure) return;
    await run('Removing section…', async () => {
      let answer: Record<string, unknown>;
      try {
        answer = await changes.removeSection(section.id);
      } catch (err) {
        notify('error', refusalText(err, 'Could not remove the section.'));
        return;
      }
      if (answer.success !== true) {
        const message = typeof answer.message === 'string' && answer.message ? answer.message : '';
        notify('error', message || 'Could not remove the section.');
        return;
      }
      await DB.remove('class_sections', section.id).catch((err: unknown) =>
        console.error('[Classes] local section removal failed:', err),
      );
      notify('success', `Section ${section.section} removed`);
      await refresh(false);
    });
  };

  const loading = (classes.loading || sections.loading) && classes.items.length === 0;
  const downloading = useFirstDownload('classes', 'class_sections');
  const busy = progress !== null;

  return (
    <section className={styles.page}>
      <Header title="Classes" isOnline={isOnline} />
      {!isOnline ? <p className={styles.offline}>{OFFLINE_TEXT}</p> : null}
      {progress ? (
        <p className={styles.progress} role="status">
          {progress}
        </p>
      ) : null}
      {loading ? (
        <Spinner message="Loading classes…" />
      ) : arranged.length === 0 && downloading ? (
        <Spinner message={downloading} />
      ) : arranged.length === 0 ? (
        <p className={styles.empty}>No classes have been set up yet.</p>
      ) : (
        <div className={styles.classes}>
          {arranged.map((cls) => (
            <ClassBlock
              key={cls.id}
              cls={cls}
              canChange={isOnline && !busy && !cls.retired}
              teachers={options}
              led={led}
              onAdd={(name) => add(cls, name)}
              onSave={save}
              onRemove={(s) => void remove(cls, s)}
              onOpen={(s) => navigate(`/admin/classes/${s.id}`)}
            />
          ))}
        </div>
      )}
    </section>
  );
}

function ClassBlock({
  cls,
  canChange,
  teachers,
  led,
  onAdd,
  onSave,
  onRemove,
  onOpen,
}: {
  cls: ClassEntry;
  canChange: boolean;
  teachers: ReturnType<typeof classTeacherOptions>;
  led: Map<string, string>;
  onAdd: (name: string) => Promise<boolean>;
  onSave: (section: SectionEntry, name: string, teacherId: string | null) => Promise<boolean>;
  onRemove: (section: SectionEntry) => void;
  onOpen: (section: SectionEntry) => void;
}) {
  const [name, setName] = useState('');
  const [adding, setAdding] = useState(false);
  const [open, setOpen] = useState(false);
  const submit = async () => {
    const trimmed = name.trim();
    if (!trimmed) return;
    setAdding(true);
    try {
      if (await onAdd(trimmed)) {
        setName('');
        setOpen(false);
      }
    } finally {
      setAdding(false);
    }
  };
  return (
    <article className={styles.classBlock} aria-label={cls.name}>
      <header className={styles.classHead}>
        <div className={styles.classTitle}>
          <h2>{cls.name}</h2>
          {cls.category ? <span className={styles.category}>{cls.category}</span> : null}
          {cls.retired ? (
            <span title="This class's students have graduated. It is kept for their records.">
              <KitBadge tone="muted">Graduated</KitBadge>
            </span>
          ) : null}
        </div>
        {!cls.retired && !open ? (
          <KitButton kind="ghost" disabled={!canChange} onClick={() => setOpen(true)}>
            Add section
          </KitButton>
        ) : null}
        {!cls.retired && open ? (
          <div className={styles.addRow}>
            <KitInput
              aria-label={`New section of ${cls.name}`}
              placeholder="Section name, e.g. B"
              maxLength={20}
              value={name}
              disabled={!canChange}
              autoFocus
              onChange={(e) => setName(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === 'Enter') void submit();
                if (e.key === 'Escape') setOpen(false);
              }}
            />
            <KitButton
              disabled={!canChange || !name.trim() || adding}
              onClick={() => void submit()}
            >
              {adding ? 'Adding…' : 'Add'}
            </KitButton>
            <KitButton kind="ghost" disabled={adding} onClick={() => setOpen(false)}>
              Cancel
            </KitButton>
          </div>
        ) : null}
      </header>
      <div className={styles.sections}>
        {cls.sections.map((s) => (
          <SectionCard
            key={s.id}
            className={cls.name}
            section={s}
            canChange={canChange}
            canRemove={!cls.retired && cls.sections.length >= 2}
            teachers={teachers}
            led={led}
            onSave={(n, t) => onSave(s, n, t)}
            onRemove={() => onRemove(s)}
            onOpen={() => onOpen(s)}
          />
        ))}
      </div>
    </article>
  );
}
