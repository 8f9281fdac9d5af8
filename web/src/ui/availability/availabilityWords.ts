// The words the teacher and facility editors use for the same grid.
import type { PeriodState } from '@tvh/common/timeWindows/windows';

export interface AvailabilityWords {
  state: Record<PeriodState, string>;
  times: string;
  summaryTitle: string;
  partlyNote: string;
  emptyNote: string;
  include: string;
  leaveOut: string;
}

export const TEACHER_WORDS: AvailabilityWords = {
  state: { OPEN: 'Available', PARTLY: 'Partly', CLOSED: 'Not available' },
  times: 'available times',
  summaryTitle: 'Available times',
  partlyNote:
    "Your timetables' periods fall at different times, so these periods are cut by the times above. A class teacher can't give a teacher a period that is only partly inside them. Include the whole period, or leave it out.",
  emptyNote: 'None yet — as it stands, no lesson can be given at all.',
  include: 'Include whole period',
  leaveOut: 'Leave it out',
};

export const FACILITY_WORDS: AvailabilityWords = {
  state: { OPEN: 'Open', PARTLY: 'Partly open', CLOSED: 'Closed' },
  times: 'open times',
  summaryTitle: 'Open times',
  partlyNote:
    "Your timetables' periods fall at different times, so these periods are cut by an open time. Classes can't book a partly open period. Open the whole period, or close it.",
  emptyNote: "None yet — as it stands, this facility can't be put on any timetable.",
  include: 'Open whole period',
  leaveOut: 'Close it',
};

export const NO_PERIODS_TEACHER =
  "Availability is set against your timetable's periods, and none have been set up yet. Until then a teacher can be given any period.";
export const NO_PERIODS_FACILITY =
  "Availability is set against your timetable's periods, and none have been set up yet. Until then this facility can be used in any period.";
export const OFFLINE_ENDING = " on this computer. It will be sent when you're back online.";
