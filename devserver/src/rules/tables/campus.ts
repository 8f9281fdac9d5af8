import { announcementWriteRule } from '../../ops/announcements.js';
import { awardAssignmentWriteRule, awardWriteRule } from '../../ops/awards.js';
import { clubWriteRule } from '../../ops/clubs.js';
import { equipmentUnitWriteRule, equipmentWriteRule } from '../../ops/equipment.js';
import { facilityWriteRule } from '../../ops/facilities.js';
import { roomAllocationWriteRule, roomWriteRule, wardWriteRule } from '../../ops/hostel.js';
import { libraryPushRule } from '../../ops/library.js';
import { maintenanceLogWriteRule } from '../../ops/maintenanceLogs.js';
import { policyWriteRule } from '../../ops/policies.js';
import { vehicleAssignmentWriteRule, vehicleWriteRule } from '../../ops/transport.js';
import { voteSessionWriteRule } from '../../ops/voteSessions.js';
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
