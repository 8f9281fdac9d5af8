// The class's students tab: the section's students as cards or a sortable table.
import { useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { useClassContext, useTeacherClass } from '@/ui/classArea';
import { Header, type ListView } from '@/ui/listPage';
import { useFirstDownload } from '@/ui/data/useFirstDownload';
import { useClassNames } from '@/ui/naming/useClassNames';
import { ClassStudents } from '@/ui/students';

const DEFAULT_STUDENT_BASE = '/teacher/students';

// The class pages' own shades of the performance bands.
const CLASS_PERFORMANCE_COLOR: Readonly<Record<string, string>> = {
  Excellent: '#059669',
  Good: '#2563EB',
  Satisfactory: '#D97706',
  'Needs Improvement': '#EA580C',
  Unsatisfactory: '#DC2626',
};

export function ClassStudentsTab() {
  const cls = useTeacherClass();
  const context = useClassContext();
  const navigate = useNavigate();
  const { classNames } = useClassNames();
  const [view, setView] = useState<ListView>('grid');
  const downloading = useFirstDownload('students');
  const base = context?.studentBasePath ?? DEFAULT_STUDENT_BASE;
  const className = (cls.classSection?.class as { name?: unknown } | null | undefined)?.name;

  return (
    <section>
      <Header
        title="Students"
        clxName={typeof className === 'string' ? className : null}
        classSection={cls.classSection as { section?: unknown } | null}
        term={cls.term}
        isOnline={cls.isOnline}
        view={view}
        setView={setView}
      />
      <ClassStudents
        students={cls.students}
        view={view}
        loading={cls.loading}
        showClass
        emptyText={downloading ?? undefined}
        classNames={classNames}
        PERFORMANCE_COLOR={CLASS_PERFORMANCE_COLOR}
        onView={(s) => navigate(`${base}/${String(s.id)}`)}
      />
    </section>
  );
}
