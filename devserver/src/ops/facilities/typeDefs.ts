// The facilities domain's part of the published schema: the root fields it answers with their
// arguments, the inputs they take and the types of their answers.
export const facilitiesTypeDefs = /* GraphQL */ `
  extend type Facility {
    facilityAvailability: [DayAvailability]
    fixedBookings: [FacilityFixedBookings]
    bookings: [FacilityBookings]
    restricted: Boolean
    windows: [TimeWindow]
    lessonWindows: [TimeWindow]
  }

  type FacilityBookings {
    id: ID
    title: String
    startDate: String
    endDate: JSON
    startTime: JSON
    endTime: JSON
    type: String
  }

  extend type Equipment {
    units: [EquipmentUnits]
  }

  extend type EquipmentUnit {
    parent: NamedRef
    maintenanceLogs: [MaintenanceLog]
  }

  type EquipmentUnits {
    id: ID
    label: String
    condition: String
    status: String
    isAvailable: Boolean
    location: JSON
    assignedTo: JSON
    serialNumber: JSON
    manufacturer: JSON
    model: JSON
    purchaseDate: JSON
    purchasePrice: JSON
    warrantyExpiry: JSON
    lastUsed: JSON
    maintenanceLogs: [MaintenanceLog]
  }

  type SupportRequest {
    id: ID!
    title: String!
    description: String
    category: String
    priority: String
    location: String
    requestedFor: String
    status: String!
    assignedTo: SchoolPerson
    resolution: String
    resolvedAt: String
    loggedByName: String
    createdAt: String
  }

  extend type Ward {
    totalCapacity: Float
    currentOccupancy: Float
    warden: Staff
    assistantWardens: [RecordRef]
  }

  extend type Room {
    currentOccupancy: Float
  }

  type HostelStats {
    totalWards: Float
    totalRooms: Float
    totalCapacity: Float
    currentOccupancy: Float
    occupancyRate: Float
    openMaintenanceCount: Int
    upcomingActivities: Float
    scheduledDutiesToday: Float
  }

  type WardPage {
    items: [Ward!]!
  }

  type RoomPage {
    items: [Room!]!
  }

  type RoomAllocationPage {
    items: [RoomAllocation!]!
  }

  type Library {
    id: ID!
    title: String!
    author: String
    isbn: String
    category: String
    publisher: JSON
    publicationYear: Float
    totalCopies: Float!
    availableCopies: Float!
    image: JSON
    status: String!
  }

  type LibraryStats {
    totalTitles: Float
    totalCopies: Float
    totalAvailableCopies: Float
    activeLoans: Float
    overdueLoans: Float
    loansInRange: Float
    mostBorrowedBooks: [LibraryStatsMostBorrowedBooks!]!
    topBorrowers: [LibraryStatsTopBorrowers!]!
  }

  type LibraryStatsMostBorrowedBooks {
    borrowCount: Int
    currentlyOnLoan: Float
    book: LibraryStatsMostBorrowedBooksBook
  }

  type LibraryStatsMostBorrowedBooksBook {
    id: ID
    title: String
    author: String
  }

  type LibraryStatsTopBorrowers {
    borrowerId: ID
    borrowerModel: String
    totalBorrowed: Float
    currentlyBorrowed: Float
    overdueCount: Int
  }

  extend type BookLoan {
    borrower: BookLoanBorrower
    issuedBy: ModelRef
  }

  type LibraryPage {
    total: Int!
    hasMore: Boolean!
    items: [Library!]!
  }

  type BookLoanPage {
    items: [BookLoan!]!
  }

  extend type Transportation {
    driver: RecordRef
  }

  type TransportStats {
    totalVehicles: Float
    availableVehicles: Float
    inServiceVehicles: Float
    underMaintenanceVehicles: Float
    activeTrips: Float
    completedTripsInRange: Float
    totalFuelUsedInRange: Float
    totalDistanceInRange: Float
  }

  extend type VehicleAssignment {
    staff: Staff
  }

  type VehicleAssignmentPage {
    items: [VehicleAssignment!]!
  }

  extend type VehicleMovement {
    location: VehicleMovementLocation
  }

  extend type TripSession {
    driver: RecordRef
  }

  extend type DutyRoster {
    staff: Staff
  }

  extend type ActivitySchedule {
    conductedBy: RecordRef
  }

  input CreateFacilityInput {
    school: String
    name: String
    capacity: Float
    features: [String]
    status: String
    group: String
    shared: Boolean
    isAvailable: Boolean
  }

  input UpdateFacilityInput {
    id: ID
    status: String
    isAvailable: Boolean
    name: String
    capacity: Float
    shared: Boolean
  }

  input CreateEquipmentInput {
    school: String
    name: String
    quantity: Float
    isGrouped: Boolean
    description: String
  }

  input CreateEquipmentUnitInput {
    parent: String
    label: String
    serialNumber: String
    status: String
    isAvailable: Boolean
    school: String
    condition: String
    location: String
  }

  input UpdateEquipmentInput {
    id: ID
    name: String
    quantity: Float
    # The school is its id or an object with its id.
    school: JSON
  }

  input UpdateEquipmentUnitInput {
    id: ID
    status: String
    label: String
    condition: String
    location: String
    isAvailable: Boolean
    serialNumber: String
    school: JSON
  }

  input CreateMaintenanceLogInput {
    ref: JSON
    issue: String
    status: String
    dateReported: String
    resolutionNote: String
  }

  input UpdateMaintenanceLogInput {
    id: ID
    status: String
    resolutionNote: String
    ref: JSON
  }

  input SupportRequestInput {
    title: String
    description: String
    category: String
    priority: String
    location: String
    requestedFor: String
    assignedTo: String
    resolution: String
    status: String
  }

  input CreateWardInput {
    name: String
    sex: String
    school: String
    description: String
  }

  input UpdateWardInput {
    id: ID
    name: String
    sex: String
    description: String
    status: String
  }

  input CreateRoomInput {
    ward: String
    roomNumber: String
    capacity: Float
    school: String
    floor: String
    # Another name for the ward, read when the ward is not sent: its id or an object with its id.
    wardId: JSON
  }

  input UpdateRoomInput {
    id: ID
    capacity: Float
    roomNumber: String
  }

  input AllocateRoomInput {
    room: String
    student: String
    school: String
  }

  input VacateRoomInput {
    id: ID
  }

  input WardQueryInput {
    school: String
    limit: PageSize
  }

  input RoomQueryInput {
    school: String
    ward: String
    limit: PageSize
  }

  input RoomAllocationQueryInput {
    school: String
    ward: String
    status: String
    limit: PageSize
  }

  input CreateLibraryInput {
    title: String
    school: String
    author: String
    totalCopies: JSON
    category: String
    isbn: String
  }

  input UpdateLibraryInput {
    id: ID
    title: String
    totalCopies: JSON
    author: String
    isbn: String
    category: String
    publisher: String
    publicationYear: Float
    school: JSON
  }

  input BorrowBookInput {
    book: String
    borrower: JSON
    dueDate: String
  }

  input ReturnBookInput {
    id: ID
    conditionOnReturn: String
    notes: String
  }

  input LibraryQueryInput {
    limit: PageSize
    school: String
    search: String
  }

  input UpdateBookLoanInput {
    id: ID
    notes: String
    dueDate: String
  }

  input BookLoanQueryInput {
    overdueOnly: Boolean
    limit: PageSize
    status: String
    school: String
  }

  input CreateTransportationInput {
    name: String
    registrationNumber: String
    seatingCapacity: Float
    route: String
    status: String
    lastInspectionDate: String
    odometerReading: JSON
    description: String
    school: String
  }

  input UpdateTransportationInput {
    id: ID
    registrationNumber: String
    seatingCapacity: Float
  }

  input CreateVehicleAssignmentInput {
    school: String
    vehicle: String
    staff: String
    role: String
    notes: String
  }

  input VehicleAssignmentQueryInput {
    school: String
    status: String
    limit: PageSize
  }

  extend type Query {
    equipmentUnits(input: EquipmentUnitQueryInput): EquipmentUnitPage
    equipment(id: ID): Equipment
    schoolEquipment: [Equipment!]
    facility(id: ID): Facility
    hostelStats(schoolId: ID): HostelStats
    wards(input: WardQueryInput): WardPage!
    rooms(input: RoomQueryInput): RoomPage!
    roomAllocations(input: RoomAllocationQueryInput): RoomAllocationPage!
    library(id: ID): Library
    libraries(input: LibraryQueryInput): LibraryPage!
    bookLoans(input: BookLoanQueryInput): BookLoanPage!
    libraryStats(schoolId: ID, startDate: String, endDate: String): LibraryStats
    supportRequests(status: String): [SupportRequest!]!
    transportStats(schoolId: ID, startDate: String, endDate: String): TransportStats
    schoolVehicles: [Transportation!]
    vehicleAssignments(input: VehicleAssignmentQueryInput): VehicleAssignmentPage!
  }

  extend type Mutation {
    createEquipment(input: CreateEquipmentInput): Equipment
    updateEquipment(input: UpdateEquipmentInput): Equipment
    deleteEquipment(id: ID): DeleteResult
    createEquipmentUnit(input: CreateEquipmentUnitInput): EquipmentUnit
    updateEquipmentUnit(input: UpdateEquipmentUnitInput): EquipmentUnit
    deleteEquipmentUnit(id: ID): DeleteResult
    createFacility(input: CreateFacilityInput): Facility
    updateFacility(input: UpdateFacilityInput): Facility
    createWard(input: CreateWardInput): Ward
    updateWard(input: UpdateWardInput): Ward
    createRoom(input: CreateRoomInput): Room
    updateRoom(input: UpdateRoomInput): Room
    allocateRoom(input: AllocateRoomInput): RoomAllocation
    vacateRoom(input: VacateRoomInput): RoomAllocation
    createLibrary(input: CreateLibraryInput): Library
    updateLibrary(input: UpdateLibraryInput): Library
    deleteLibrary(id: ID): DeleteResult
    borrowBook(input: BorrowBookInput): BookLoan
    returnBook(input: ReturnBookInput): BookLoan
    updateBookLoan(input: UpdateBookLoanInput): BookLoan
    createMaintenanceLog(input: CreateMaintenanceLogInput): MaintenanceLog
    updateMaintenanceLog(input: UpdateMaintenanceLogInput): MaintenanceLog
    deleteMaintenanceLog(id: ID): DeleteResult
    saveSupportRequest(id: ID, input: SupportRequestInput): SupportRequest
    deleteSupportRequest(id: ID): Boolean
    createTransportation(input: CreateTransportationInput): Transportation
    updateTransportation(input: UpdateTransportationInput): Transportation
    deleteTransportation(id: ID): DeleteResult
    createVehicleAssignment(input: CreateVehicleAssignmentInput): VehicleAssignment
    endVehicleAssignment(id: ID): VehicleAssignment
  }
`;
