import type { StoreWrite } from '../../rules/storeWrite.js';
import { afterDraftSave, draftFields } from './classTimetables.js';
import { timetableWriteRule } from './timetableReview.js';

// A class timetable's offline copy arrives as {classId, version, schedule}: it is a draft save
// of its week, as the online save makes it, and what follows a draft save follows it too.

const sentWeekOf = (fields: Record<string, unknown>) => fields.schedule ?? fields.constraints;

/** Every pushed write of a class timetable. */
export const timetableStoreWrite: StoreWrite = {
  rule: timetableWriteRule,
  settle(_call, action, _before, fields) {
    const week = sentWeekOf(fields);
    return action === 'update' && week !== undefined ? draftFields(week) : fields;
  },
  afterSave(call, saved, before) {
    // A draft save is what leaves a changed week waiting for approval again.
    if (!before || saved.data.status !== 'PENDING') return;
    const sameWeek =
      JSON.stringify(before.data.constraints) === JSON.stringify(saved.data.constraints);
    if (sameWeek && before.data.status === 'PENDING') return;
    afterDraftSave(call.app, call.school, before, saved);
    call.touched.add('teacher_availability');
    call.touched.add('facilities');
  },
};
