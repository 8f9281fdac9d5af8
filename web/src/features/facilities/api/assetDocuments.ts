import { parseWhenUsed } from '@/sync/operations/parseWhenUsed';
import type {
  CreateEquipmentAnswer,
  CreateEquipmentVariables,
  CreateEquipmentItemAnswer,
  CreateEquipmentItemVariables,
  CreateEquipmentUnitAnswer,
  CreateEquipmentUnitVariables,
  CreateEquipmentUnitItemAnswer,
  CreateEquipmentUnitItemVariables,
  CreateEquipmentUnitSeedAnswer,
  CreateEquipmentUnitSeedVariables,
  CreateFacilityAnswer,
  CreateFacilityVariables,
  CreateMaintenanceLogAnswer,
  CreateMaintenanceLogVariables,
  DeleteEquipmentItemAnswer,
  DeleteEquipmentItemVariables,
  DeleteEquipmentUnitAnswer,
  DeleteEquipmentUnitVariables,
  DeleteMaintenanceLogAnswer,
  DeleteMaintenanceLogVariables,
  DeleteSupportRequestAnswer,
  DeleteSupportRequestVariables,
  EquipmentUnitsOfAnswer,
  EquipmentUnitsOfVariables,
  GetEquipmentDetailAnswer,
  GetEquipmentDetailVariables,
  GetFacilityDetailAnswer,
  GetFacilityDetailVariables,
  SaveSupportRequestAnswer,
  SaveSupportRequestVariables,
  SchoolEquipmentAnswer,
  SchoolEquipmentVariables,
  SupportRequestsAnswer,
  SupportRequestsVariables,
  UpdateEquipmentItemAnswer,
  UpdateEquipmentItemVariables,
  UpdateEquipmentProfileAnswer,
  UpdateEquipmentProfileVariables,
  UpdateEquipmentUnitAnswer,
  UpdateEquipmentUnitVariables,
  UpdateEquipmentUnitItemAnswer,
  UpdateEquipmentUnitItemVariables,
  UpdateFacilityProfileAnswer,
  UpdateFacilityProfileVariables,
  UpdateMaintenanceLogAnswer,
  UpdateMaintenanceLogVariables,
} from '@/sync/answers.generated';

// The school's places and things: facilities, equipment items and their units, maintenance
// logs (offline first, synced like other records) and the support staff's requests and the
// laboratory screen's documents (online only).

const FACILITY_FIELDS = `
  id name description type capacity location group status isAvailable shared features images
`;

export const CREATE_FACILITY = parseWhenUsed<CreateFacilityAnswer, CreateFacilityVariables>(`
  mutation CreateFacility($input: CreateFacilityInput!) {
    createFacility(input: $input) { ${FACILITY_FIELDS} }
  }
`);

export const UPDATE_FACILITY_PROFILE = parseWhenUsed<
  UpdateFacilityProfileAnswer,
  UpdateFacilityProfileVariables
>(`
  mutation UpdateFacilityProfile($input: UpdateFacilityInput!) {
    updateFacility(input: $input) { ${FACILITY_FIELDS} }
  }
`);

export const GET_FACILITY_DETAIL = parseWhenUsed<
  GetFacilityDetailAnswer,
  GetFacilityDetailVariables
>(`
  query GetFacilityDetail($id: ID!) {
    facility(id: $id) {
      id name description type capacity location isAvailable status shared group images features
      createdAt updatedAt _deleted deletedAt
      school { id name }
      facilityAvailability { day availablePeriods }
      fixedBookings {
        day event note period timeStart timeEnd type
        class { id class { id name classNum } }
        teacher { id firstName lastName }
        subject { id name }
      }
      bookings { id title startDate endDate startTime endTime type }
    }
  }
`);

const EQUIPMENT_FIELDS = 'id name description type quantity isGrouped images';

export const CREATE_EQUIPMENT = parseWhenUsed<CreateEquipmentAnswer, CreateEquipmentVariables>(`
  mutation CreateEquipment($input: CreateEquipmentInput!) {
    createEquipment(input: $input) { ${EQUIPMENT_FIELDS} }
  }
`);

export const CREATE_EQUIPMENT_UNIT_SEED = parseWhenUsed<
  CreateEquipmentUnitSeedAnswer,
  CreateEquipmentUnitSeedVariables
>(`
  mutation CreateEquipmentUnitSeed($input: CreateEquipmentUnitInput!) {
    createEquipmentUnit(input: $input) { id }
  }
`);

export const UPDATE_EQUIPMENT_PROFILE = parseWhenUsed<
  UpdateEquipmentProfileAnswer,
  UpdateEquipmentProfileVariables
>(`
  mutation UpdateEquipmentProfile($input: UpdateEquipmentInput!) {
    updateEquipment(input: $input) { ${EQUIPMENT_FIELDS} }
  }
`);

export const CREATE_EQUIPMENT_UNIT = parseWhenUsed<
  CreateEquipmentUnitAnswer,
  CreateEquipmentUnitVariables
>(`
  mutation CreateEquipmentUnit($input: CreateEquipmentUnitInput!) {
    createEquipmentUnit(input: $input) { id label status condition image }
  }
`);

export const UPDATE_EQUIPMENT_UNIT = parseWhenUsed<
  UpdateEquipmentUnitAnswer,
  UpdateEquipmentUnitVariables
>(`
  mutation UpdateEquipmentUnit($input: UpdateEquipmentUnitInput!) {
    updateEquipmentUnit(input: $input) {
      id label status condition isAvailable location serialNumber image
    }
  }
`);

export const DELETE_EQUIPMENT_UNIT = parseWhenUsed<
  DeleteEquipmentUnitAnswer,
  DeleteEquipmentUnitVariables
>(`
  mutation DeleteEquipmentUnit($id: ID!) {
    deleteEquipmentUnit(id: $id) { success message }
  }
`);

export const GET_EQUIPMENT_DETAIL = parseWhenUsed<
  GetEquipmentDetailAnswer,
  GetEquipmentDetailVariables
>(`
  query GetEquipmentDetail($id: ID!) {
    equipment(id: $id) {
      ${EQUIPMENT_FIELDS} createdAt updatedAt _deleted deletedAt
      school { id name }
      units {
        id label condition status isAvailable location assignedTo serialNumber manufacturer model
        purchaseDate purchasePrice warrantyExpiry lastUsed
        maintenanceLogs { id issue status dateReported resolutionNote }
      }
    }
  }
`);

const MAINTENANCE_LOG_FIELDS = 'id issue status dateReported resolutionNote';

export const CREATE_MAINTENANCE_LOG = parseWhenUsed<
  CreateMaintenanceLogAnswer,
  CreateMaintenanceLogVariables
>(`
  mutation CreateMaintenanceLog($input: CreateMaintenanceLogInput!) {
    createMaintenanceLog(input: $input) { ${MAINTENANCE_LOG_FIELDS} }
  }
`);

export const UPDATE_MAINTENANCE_LOG = parseWhenUsed<
  UpdateMaintenanceLogAnswer,
  UpdateMaintenanceLogVariables
>(`
  mutation UpdateMaintenanceLog($input: UpdateMaintenanceLogInput!) {
    updateMaintenanceLog(input: $input) { ${MAINTENANCE_LOG_FIELDS} }
  }
`);

export const DELETE_MAINTENANCE_LOG = parseWhenUsed<
  DeleteMaintenanceLogAnswer,
  DeleteMaintenanceLogVariables
>(`
  mutation DeleteMaintenanceLog($id: ID!) {
    deleteMaintenanceLog(id: $id) { success message id }
  }
`);

export const SUPPORT_REQUEST_FIELDS = `
  fragment SupportRequestFields on SupportRequest {
    id title description category priority location requestedFor status
    assignedTo { id kind name detail }
    resolution resolvedAt loggedByName createdAt
  }
`;

export const SUPPORT_REQUESTS = parseWhenUsed<SupportRequestsAnswer, SupportRequestsVariables>(`
  query SupportRequests($status: String) {
    supportRequests(status: $status) { ...SupportRequestFields }
  }
  ${SUPPORT_REQUEST_FIELDS}
`);

export const SAVE_SUPPORT_REQUEST = parseWhenUsed<
  SaveSupportRequestAnswer,
  SaveSupportRequestVariables
>(`
  mutation SaveSupportRequest($id: ID, $input: SupportRequestInput!) {
    saveSupportRequest(id: $id, input: $input) { ...SupportRequestFields }
  }
  ${SUPPORT_REQUEST_FIELDS}
`);

export const DELETE_SUPPORT_REQUEST = parseWhenUsed<
  DeleteSupportRequestAnswer,
  DeleteSupportRequestVariables
>(`
  mutation DeleteSupportRequest($id: ID!) {
    deleteSupportRequest(id: $id)
  }
`);

export const SCHOOL_EQUIPMENT = parseWhenUsed<SchoolEquipmentAnswer, SchoolEquipmentVariables>(`
  query SchoolEquipment {
    schoolEquipment { id name description quantity }
  }
`);

export const EQUIPMENT_UNITS_OF = parseWhenUsed<EquipmentUnitsOfAnswer, EquipmentUnitsOfVariables>(`
  query EquipmentUnitsOf($input: EquipmentUnitQueryInput!) {
    equipmentUnits(input: $input) { items { id label serialNumber location status condition } }
  }
`);

export const CREATE_EQUIPMENT_ITEM = parseWhenUsed<
  CreateEquipmentItemAnswer,
  CreateEquipmentItemVariables
>(`
  mutation CreateEquipmentItem($input: CreateEquipmentInput!) {
    createEquipment(input: $input) { id }
  }
`);

export const UPDATE_EQUIPMENT_ITEM = parseWhenUsed<
  UpdateEquipmentItemAnswer,
  UpdateEquipmentItemVariables
>(`
  mutation UpdateEquipmentItem($input: UpdateEquipmentInput!) {
    updateEquipment(input: $input) { id }
  }
`);

export const DELETE_EQUIPMENT_ITEM = parseWhenUsed<
  DeleteEquipmentItemAnswer,
  DeleteEquipmentItemVariables
>(`
  mutation DeleteEquipmentItem($id: ID!) {
    deleteEquipment(id: $id) { id }
  }
`);

export const CREATE_EQUIPMENT_UNIT_ITEM = parseWhenUsed<
  CreateEquipmentUnitItemAnswer,
  CreateEquipmentUnitItemVariables
>(`
  mutation CreateEquipmentUnitItem($input: CreateEquipmentUnitInput!) {
    createEquipmentUnit(input: $input) { id }
  }
`);

export const UPDATE_EQUIPMENT_UNIT_ITEM = parseWhenUsed<
  UpdateEquipmentUnitItemAnswer,
  UpdateEquipmentUnitItemVariables
>(`
  mutation UpdateEquipmentUnitItem($input: UpdateEquipmentUnitInput!) {
    updateEquipmentUnit(input: $input) { id }
  }
`);
