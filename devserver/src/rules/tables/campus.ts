import { announcementWriteRule } from '../../ops/community/announcements.js';
import { awardAssignmentWriteRule, awardStoreWrite } from '../../ops/community/awards.js';
import { clubStoreWrite } from '../../ops/community/clubs.js';
import { voteSessionWriteRule } from '../../ops/community/voteSessions.js';
import { equipmentStoreWrite, equipmentUnitStoreWrite } from '../../ops/facilities/equipment.js';
import { facilityWriteRule } from '../../ops/facilities/facilities.js';
import { libraryPushRule } from '../../ops/facilities/library.js';
import { maintenanceLogStoreWrite } from '../../ops/facilities/maintenanceLogs.js';
import {
  roomAllocationWriteRule,
  roomWriteRule,
  wardWriteRule,
} from '../../ops/facilities/hostel.js';
import { vehicleAssignmentWriteRule, vehicleStoreWrite } from '../../ops/facilities/transport.js';
import { policyWriteRule } from '../../ops/settings/index.js';
import type { PushRuleTable } from '../storeWrite.js';

export const CAMPUS_RULES: PushRuleTable = {
  library_books: libraryPushRule,
  book_loans: libraryPushRule,
  equipment: equipmentStoreWrite,
  equipment_units: equipmentUnitStoreWrite,
  equipment_assignments: {
    none: "Hand-outs of equipment are kept on the administrator's computers; no operation writes or checks them here.",
  },
  facilities: facilityWriteRule,
  awards: awardStoreWrite,
  award_assignments: awardAssignmentWriteRule,
  vote_sessions: voteSessionWriteRule,
  transportation: vehicleStoreWrite,
  vehicle_movements: {
    none: "Vehicle movements come from the drivers' phones and are only counted here; any logged movement stands.",
  },
  vehicle_assignments: vehicleAssignmentWriteRule,
  trip_sessions: {
    none: "Trips are recorded by the drivers' phones and only counted here; no operation of this server writes them.",
  },
  wards: wardWriteRule,
  rooms: roomWriteRule,
  room_allocations: roomAllocationWriteRule,
  clubs: clubStoreWrite,
  maintenance_logs: maintenanceLogStoreWrite,
  policies: policyWriteRule,
  announcements: announcementWriteRule,
};
