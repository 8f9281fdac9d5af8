import { announcementWriteRule } from '../../ops/community/announcements.js';
import { awardAssignmentWriteRule, awardWriteRule } from '../../ops/community/awards.js';
import { clubWriteRule } from '../../ops/community/clubs.js';
import { voteSessionWriteRule } from '../../ops/community/voteSessions.js';
import { equipmentUnitWriteRule, equipmentWriteRule } from '../../ops/facilities/equipment.js';
import { facilityWriteRule } from '../../ops/facilities/facilities.js';
import { libraryPushRule } from '../../ops/facilities/library.js';
import { maintenanceLogWriteRule } from '../../ops/facilities/maintenanceLogs.js';
import {
  roomAllocationWriteRule,
  roomWriteRule,
  wardWriteRule,
} from '../../ops/facilities/hostel.js';
import { vehicleAssignmentWriteRule, vehicleWriteRule } from '../../ops/facilities/transport.js';
import { policyWriteRule } from '../../ops/settings/index.js';
import type { PushRuleTable } from '../writeRule.js';

export const CAMPUS_RULES: PushRuleTable = {
  library_books: libraryPushRule,
  book_loans: libraryPushRule,
  equipment: equipmentWriteRule,
  equipment_units: equipmentUnitWriteRule,
  equipment_assignments: {
    none: "Hand-outs of equipment are kept on the administrator's computers; no operation writes or checks them here.",
  },
  facilities: facilityWriteRule,
  awards: awardWriteRule,
  award_assignments: awardAssignmentWriteRule,
  vote_sessions: voteSessionWriteRule,
  transportation: vehicleWriteRule,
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
  clubs: clubWriteRule,
  maintenance_logs: maintenanceLogWriteRule,
  policies: policyWriteRule,
  announcements: announcementWriteRule,
};
