// The "Edit Exam Type" dialog: minutes on the screen, seconds in the record; a date and both
// times are required here.
import { useApolloClient } from '@apollo/client';
import { useState } from 'react';
import { useLoadFromDB } from '@/ui/data/useLoadFromDB';
import { useIsOnline } from '@/ui/data/onlineFlag';
import { clockHHMM, utcDayKey } from '@tvh/common/dates/utcDays';
import { KitField, KitInput, KitModal, KitRow, useNotify, useSchoolId } from '@/ui/kit';
import { editedPaperProblem, minutesOf, typedMinutes } from '../model/paperRules';
import { DEFAULT_PAPER_SETTINGS, updatePaper } from '../model/paperWrites';
import { InvigilatorPicker, type Teacher } from './InvigilatorPicker';
import { PaperSettingsEditor, type PaperSettings } from './PaperSettingsEditor';
import type { PaperRow } from '../pages/AssessmentPage';

export function EditPaperDialog({
  paper,
  termId,
  onClose,
  onSaved,
}: {
  paper: PaperRow;
  termId: string | null;
  onClose: () => void;
  onSaved: () => unknown;
}) {
  const client = useApolloClient();
  const notify = useNotify();
  const online = useIsOnline();
  const schoolId = useSchoolId('admin') ?? '';
  const shown = minutesOf(paper.timeAllowed);
  const [type, setType] = useState(paper.type ?? '');
  const [minutes, setMinutes] = useState(shown === null ? '' : String(shown));
  const [date, setDate] = useState(utcDayKey(paper.event?.startDate));
  const [startTime, setStartTime] = useState(clockHHMM(paper.event?.startTime));
  const [endTime, setEndTime] = useState(clockHHMM(paper.event?.endTime));
  const [active, setActive] = useState(!!paper.isActive);
  // A group the paper was saved without reads back as null: it takes the defaults, switch by switch.
  const [settings, setSettings] = useState<PaperSettings>(() => {
    const stored = (paper.settings ?? {}) as Partial<Record<keyof PaperSettings, object | null>>;
    return {
      ...DEFAULT_PAPER_SETTINGS,
      ...stored,
      navigation: { ...DEFAULT_PAPER_SETTINGS.navigation, ...stored.navigation },
      randomization: { ...DEFAULT_PAPER_SETTINGS.randomization, ...stored.randomization },
      submission: { ...DEFAULT_PAPER_SETTINGS.submission, ...stored.submission },
    };
  });
  const [invigilators, setInvigilators] = useState<Teacher[]>(() =>
    (Array.isArray(paper.invigilators) ? paper.invigilators : []).map((t) =>
      typeof t === 'string' ? { id: t } : (t as Teacher),
    ),
  );
  const teachers = useLoadFromDB<Teacher & Record<string, unknown>>({
    store: 'teachers',
    pageSize: 500,
  });
  const [saving, setSaving] = useState(false);

  const save = async () => {
    const input = { type, minutes: typedMinutes(minutes), schedule: { date, startTime, endTime } };
    const problem = editedPaperProblem(input);
    if (problem) {
      notify('error', problem);
      return;
    }
    setSaving(true);
    const ok = await updatePaper(
      { client, online, notify, schoolId },
      { id: paper.id, termId, schoolId: schoolId || String(paper.schoolId ?? '') },
      {
        id: paper.id,
        examId: String(paper.examId ?? ''),
        ...input,
        isActive: active,
        settings,
        invigilators,
        eventId: paper.eventId ?? paper.event?.id ?? null,
      },
    );
    setSaving(false);
    if (ok) await onSaved();
  };

  return (
    <KitModal
      title="Edit Exam Type"
      onClose={onClose}
      onSave={() => void save()}
      saving={saving}
      saveLabel="Save Changes"
    >
      <KitField label="Type Name *">
        <KitInput value={type} onChange={(e) => setType(e.target.value)} />
      </KitField>
      <KitField label="Time Allowed (min)">
        <KitInput
          type="number"
          min={1}
          value={minutes}
          onChange={(e) => setMinutes(e.target.value)}
        />
      </KitField>
      <KitRow>
        <KitField label="Exam Date">
          <KitInput type="date" value={date} onChange={(e) => setDate(e.target.value)} />
        </KitField>
        <KitField label="Start Time">
          <KitInput type="time" value={startTime} onChange={(e) => setStartTime(e.target.value)} />
        </KitField>
        <KitField label="End Time">
          <KitInput type="time" value={endTime} onChange={(e) => setEndTime(e.target.value)} />
        </KitField>
      </KitRow>
      <label>
        <input type="checkbox" checked={active} onChange={(e) => setActive(e.target.checked)} />{' '}
        Active (visible to students)
      </label>
      <InvigilatorPicker
        teachers={teachers.items}
        chosen={invigilators}
        onChange={setInvigilators}
      />
      <PaperSettingsEditor settings={settings} onChange={setSettings} />
    </KitModal>
  );
}
