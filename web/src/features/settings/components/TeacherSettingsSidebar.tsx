import { isOfflineImageRef } from '@/ui/images/offlineImageStore';
import { displayName } from '@tvh/common/naming/personName';
import type { StoredRecord } from '@/ui/store/records';
import { codeWords, initialsOf } from '../teacherLabels';
import { TEACHER_SECTIONS } from '../teacherSections';
import { SettingsNav } from './SettingsSidebar';

const hasRecord = (teacher: StoredRecord) =>
  teacher.id !== undefined && teacher.id !== null && teacher.id !== '';

export function TeacherSettingsSidebar({
  teacher,
  current,
  online,
  onOpen,
}: {
  teacher: StoredRecord;
  current: string;
  online: boolean;
  onOpen: (id: string) => void;
}) {
  const image = typeof teacher.image === 'string' ? teacher.image : '';
  const name = hasRecord(teacher) ? displayName(teacher) : '';
  return (
    <SettingsNav
      owner={{
        image: image && !isOfflineImageRef(image) ? image : null,
        initials: initialsOf(teacher) || 'T',
        name: name || 'Teacher',
        role: codeWords(teacher.department) || 'Teacher',
      }}
      sections={TEACHER_SECTIONS}
      current={current}
      online={online}
      onOpen={onOpen}
    />
  );
}
