import { parseWhenUsed } from './parseWhenUsed';
import { STORE_NOTICE } from '@tvh/common/stores/storeOperations';

// The server's notice that stores of a school changed on another computer; the sync engine
// syncs each named store.
export const ON_STORES_CHANGED = parseWhenUsed(`
  subscription ${STORE_NOTICE.operation}($school: ID!) {
    ${STORE_NOTICE.field}(school: $school) { stores school }
  }
`);

// Live register of one class section: one record or a list per event.
export const ON_ATTENDANCE_UPDATE = parseWhenUsed(`
  subscription OnAttendanceUpdate($id: ID!) {
    classAttendanceUpdate(id: $id) {
      id
      date
      status
      late
      markedBy
      source
      reason
      timein
      timeout
      updatedAt
      student { id firstName lastName studentId }
      class { id section }
      term { id name }
    }
  }
`);

export const ON_ATTENDANCE_STATS_UPDATE = parseWhenUsed(`
  subscription OnAttendanceStatsUpdate($id: ID!) {
    classAttendanceStatsUpdate(id: $id) {
      classId
      date
      total
      present
      absent
      late
      excused
      presentPercentage
    }
  }
`);
