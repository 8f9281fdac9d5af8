// The facilities domain as the server composes it, and what the rest of the server reads of
// it. Its operation files import one another directly, never through this file, so that no
// import runs in a circle.
import { domainModule } from '../platform/serverModule.js';
import { genericRead } from '../platform/sync.js';
import { widened } from '../students/delegatedStudents.js';
import {
  equipmentFields,
  equipmentStoreWrite,
  equipmentUnitStoreWrite,
  LABORATORY,
} from './equipment.js';
import { facilityFields, facilityWriteRule } from './facilities.js';
import { hostelFields, roomAllocationWriteRule, roomWriteRule, wardWriteRule } from './hostel.js';
import { libraryFields, libraryPushRule } from './library.js';
import { maintenanceLogFields, maintenanceLogStoreWrite } from './maintenanceLogs.js';
import { supportRequestFields } from './supportRequests.js';
import { transportFields, vehicleAssignmentWriteRule, vehicleStoreWrite } from './transport.js';
import { facilitiesTypeDefs } from './typeDefs.js';

export const facilitiesModule = domainModule('facilities', {
  fields: [
    equipmentFields,
    // Staff looking after the equipment read its units as the administrator does.
    {
      query: {
        equipmentUnits: widened(genericRead('equipmentUnits'), 'EquipmentUnitPage', LABORATORY),
      },
    },
    facilityFields,
    hostelFields,
    libraryFields,
    maintenanceLogFields,
    supportRequestFields,
    transportFields,
  ],
  replaces: ['equipmentUnits'],
  storeWrites: {
    library_books: libraryPushRule,
    book_loans: libraryPushRule,
    equipment: equipmentStoreWrite,
    equipment_units: equipmentUnitStoreWrite,
    equipment_assignments: {
      none: "Hand-outs of equipment are kept on the administrator's computers; no operation writes or checks them here.",
    },
    facilities: facilityWriteRule,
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
    maintenance_logs: maintenanceLogStoreWrite,
    duty_rosters: {
      none: "A hostel duty roster is the administrator's own plan of a ward's days, made and changed only on this side; no operation checks it.",
    },
    activity_schedules: {
      none: "A hostel activity schedule is the administrator's own plan, made and changed only on this side; no operation checks it, and any date, time or status its form sets is valid.",
    },
  },
  typeDefs: facilitiesTypeDefs,
});
